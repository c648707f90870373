// desktop_grids SEPARATOR OLD NEW: what the desktop window's two grids show for two
// register pages, read from the Qt models the window draws (offscreen), as JSON: per grid
// the header captions, and per row each cell's text and colour (null: the default). The
// browser tests compare the page's grids with it cell for cell.

#include <QApplication>
#include <QColor>
#include <cstdio>
#include <string>

#include "cli/ConsoleHost.h"
#include "platform/RegionalSettings.h"
#include "qtgrid/GridTableModel.h"
#include "workflow/MainWorkflow.h"

namespace {

std::string json(const QString& text) {
    std::string out = "\"";
    for (const char c : text.toStdString()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string json(const QVariant& color) {
    if (!color.isValid())
        return "null";
    const QColor c = color.value<QColor>();
    char text[32];
    std::snprintf(text, sizeof text, "\"rgb(%d, %d, %d)\"", c.red(), c.green(), c.blue());
    return text;
}

std::string dump(grid::TcxCustomGridTableView& view) {
    qtgrid::GridTableModel model(view);
    std::string out = "{\"header\": [";
    for (int c = 0; c < model.columnCount(); ++c) {
        out += (c ? ", " : "") + json(model.headerData(c, Qt::Horizontal).toString());
    }
    out += "], \"rows\": [";
    for (int r = 0; r < model.rowCount(); ++r) {
        out += r ? ",\n  [" : "\n  [";
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            out += (c ? ", [" : "[") + json(model.data(index).toString()) + ", " +
                   json(model.data(index, Qt::ForegroundRole)) + "]";
        }
        out += "]";
    }
    return out + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: desktop_grids SEPARATOR OLD NEW\n");
        return 2;
    }
    QApplication application(argc, argv);
    platform::setThousandsSeparator(argv[1]);
    cli::ConsoleHost host;  // messages kept, never shown
    workflow::MainWorkflow main(host);
    main.editFile1 = argv[2];
    main.editFile2 = argv[3];
    main.btnOkClick();
    std::string out = "{\"gridPromene\": " + dump(*main.grids.viewPromene) + ",\n";
    main.samoSaPromenama = true;
    main.checkPromena_Click();
    out += "\"gridRedosledChanged\": " + dump(*main.grids.viewRedosled) + ",\n";
    main.samoSaPromenama = false;
    main.checkPromena_Click();
    out += "\"gridRedosled\": " + dump(*main.grids.viewRedosled) + "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
