cmake_minimum_required(VERSION 3.25)
# Inlines the stylesheet, the core module and the page's script into the HTML template,
# making one file that works from disk and from any static server.
# Arguments: TEMPLATE STYLE SCRIPT CORE OUTPUT.
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${CORE} core)
file(READ ${SCRIPT} script)

# Inside an inline script, "</script" would end the element early.
foreach(part core script)
  string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()
string(REPLACE "</style" "<\\/style" style "${style}")

string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@CORE@*/" "${core}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
