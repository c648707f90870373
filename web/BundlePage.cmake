cmake_minimum_required(VERSION 3.25)
# Inlines the stylesheet, the core module and the page's script into the HTML template,
# making one file that works from disk and from any static server.
# Arguments: TEMPLATE STYLE SCRIPTS (the script's files, in order, "|" between them) CORE
# OUTPUT VERSION (as the page shows it, "v1.10", made from project()'s) ICON (the program's
# icon, an SVG file, which becomes the page's favicon).
file(READ ${TEMPLATE} page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(READ ${STYLE} style)
file(READ ${CORE} core)

# The icon as a data: address inside a quoted attribute: the characters that would end the
# attribute, start a reference or a fragment, or break the address, percent-encoded.
file(READ ${ICON} icon)
foreach(pair "%;%25" "\";%22" "#;%23" "&;%26" "<;%3C" ">;%3E" "\n;%0A")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" icon "${icon}")
endforeach()
string(REPLACE "@FAVICON@" "data:image/svg+xml,${icon}" page "${page}")

# The script's files are joined into one function: they share its scope, and nothing of
# theirs becomes a property of the window.
string(REPLACE "|" ";" scriptFiles "${SCRIPTS}")
set(script "'use strict';\n\n(function () {\n")
foreach(file IN LISTS scriptFiles)
  file(READ ${file} text)
  string(APPEND script "${text}\n")
endforeach()
string(APPEND script "})();\n")

# Inside an inline script, "</script" would end the element early.
foreach(part core script)
  string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()
string(REPLACE "</style" "<\\/style" style "${style}")

string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@CORE@*/" "${core}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
