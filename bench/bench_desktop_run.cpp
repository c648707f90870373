// bench_desktop_run OLD NEW: the desktop's figure for a page pair, from "Prikaži promene"
// to both result grids drawn (the window's grid controls on Qt's offscreen platform),
// beside which make bench puts the browser page's figure.

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "cli/ConsoleHost.h"
#include "qtgrid/GridControl.h"
#include "workflow/MainWorkflow.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_desktop_run OLD NEW\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    cli::ConsoleHost host;  // messages kept, never shown
    workflow::MainWorkflow main(host);
    main.FormCreate();
    main.editFile1 = argv[1];
    main.editFile2 = argv[2];
    qtgrid::GridControl promene(main.grids.gridPromene);
    qtgrid::GridControl redosled(main.grids.gridRedosled);
    for (auto* grid : {&promene, &redosled}) {
        grid->resize(1000, 600);
        grid->show();
    }
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    main.btnOkClick();
    QApplication::processEvents();
    // grab() paints each grid now, as the screen would at the next frame.
    promene.grab();
    redosled.grab();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("desktop, press to both grids drawn (Qt offscreen): %.3f s  rows %zu + %zu\n",
                seconds, main.dbPromene.StoredRowCount(), main.dbRedosled.StoredRowCount());
    return 0;
}
