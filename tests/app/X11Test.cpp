// The window on a real X server with a window manager (run under with-xvfb.sh): the names
// the window manager sees, and the grids' horizontal scroll bars dragged by the mouse at
// the thumb a user sees.

#include <QCheckBox>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "AppTestSupport.h"
#include "app/About.h"
#include "app/ButtonEdit.h"
#include "app/Main.h"
#include "app/dlg_FileSelect.h"
#include "platform/RegionalSettings.h"
#include "qtgrid/GridControl.h"
#include "tests/TempDir.h"

using app::TformAbout;
using app::TformDlgFileSelect;
using app::TformMain;

namespace {

QString str(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The names an X window carries for the window manager, as xprop prints them.
QStringList xWindowNames(const QWidget& window) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_WM_NAME", "WM_NAME"});
    if (!xprop.waitForFinished(10000))
        return {};
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed().split('\n');
}

// Where the thumb is drawn along a horizontal scroll bar, as a user sees it: the run of
// pixels clearly darker than the groove, between the two arrow buttons.
std::pair<int, int> shownThumb(QScrollBar& bar) {
    const QImage image = bar.grab().toImage();
    const int y = image.height() / 2;
    const int arrow = image.height();
    std::vector<int> light;
    for (int x = arrow; x < image.width() - arrow; ++x)
        light.push_back(qGray(image.pixel(x, y)));
    const auto [darkest, lightest] = std::minmax_element(light.begin(), light.end());
    const int middle = (*darkest + *lightest) / 2;
    int bestStart = 0, bestLength = 0;
    for (int x = 0; x < static_cast<int>(light.size());) {
        int end = x;
        while (end < static_cast<int>(light.size()) && light[static_cast<size_t>(end)] < middle)
            ++end;
        if (end - x > bestLength) {
            bestStart = x;
            bestLength = end - x;
        }
        x = end + 1;
    }
    return {arrow + bestStart, arrow + bestStart + bestLength};
}

void dragBy(QScrollBar& bar, int dx) {
    const auto [left, right] = shownThumb(bar);
    const QPoint from((left + right) / 2, bar.height() / 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&bar, from + QPoint(dx * step / 10, 0));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + QPoint(dx, 0));
    QTest::qWait(20);
}

}  // namespace

class X11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        apptest::startUp();
        platform::setThousandsSeparator(".");
    }

    // Guards the captions: exactly the texts the program gives, nothing appended.
    void theWindowManagerSeesExactlyTheCaptions() {
        TformMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString caption = "Stanjomer " + apptest::shownVersion() +
                                " - Promene akcionara u Centralnom Registru HoV";
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(xWindowNames(form), (QStringList{"_NET_WM_NAME(UTF8_STRING) = \"" + caption + "\"",
                                                  "WM_NAME(STRING) = \"" + caption + "\""}));
        QStringList aboutNames;
        QString aboutTitle;
        apptest::whenModal<TformAbout>([&](TformAbout& about) {
            aboutTitle = about.windowTitle();
            aboutNames = xWindowNames(about);
            about.close();
        });
        QTest::mouseClick(form.btnAbout, Qt::LeftButton);
        QCOMPARE(aboutTitle, QString("O programu"));
        QCOMPARE(aboutNames, (QStringList{"_NET_WM_NAME(UTF8_STRING) = \"O programu\"",
                                          "WM_NAME(STRING) = \"O programu\""}));
    }

    // Guards the direction of the horizontal scroll bars: the thumb a user sees sits where
    // the shown columns are, and dragging it moves the columns the same way, on both
    // pages, after a run, an export and a resize.
    void theThumbFollowsTheColumnsBothWays() {
        test::TempDir dir;
        TformMain form;
        form.setMessagePresenter(
            [](workflow::MessageKind, const QString& text) { QFAIL(qPrintable(text)); });
        form.resize(form.minimumWidth(), 492);  // columns wider than the grids
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.editFile1->setText(str(apptest::kOldSample));
        form.editFile2->setText(str(apptest::kNewSample));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);

        auto check = [&](const char* when) {
            for (int page : {0, 1}) {
                form.pages->setCurrentIndex(page);
                QTest::qWait(50);
                auto* grid = page == 0 ? form.gridPromene : form.gridRedosled;
                QScrollBar& bar = *grid->horizontalScrollBar();
                const QString where = QString("%1, page %2").arg(when).arg(page);
                QVERIFY2(bar.isVisible() && bar.maximum() > 0, qPrintable(where));
                bar.setValue(0);
                QTest::qWait(20);
                const int firstColumn = grid->columnAt(0);
                const int firstLeft = grid->columnViewportPosition(firstColumn);
                const auto atStart = shownThumb(bar);
                QVERIFY2(atStart.first <= bar.height() + 1, qPrintable(where));
                dragBy(bar, bar.width());
                // The columns move left (by less than a column at the window's smallest width).
                QVERIFY2(grid->columnViewportPosition(firstColumn) < firstLeft, qPrintable(where));
                QCOMPARE(bar.value(), bar.maximum());
                QVERIFY2(shownThumb(bar).second >= bar.width() - bar.height() - 1,
                         qPrintable(where));
                dragBy(bar, -bar.width());
                QCOMPARE(grid->columnAt(0), firstColumn);
                QCOMPARE(grid->columnViewportPosition(firstColumn), firstLeft);
                QCOMPARE(bar.value(), 0);
                QCOMPARE(shownThumb(bar), atStart);
            }
        };
        check("after a run");

        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "promene.xls"));
            dialog.checkView->setChecked(false);
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QVERIFY(std::filesystem::exists(dir.path() / "promene.xls"));
        check("after an export");

        form.resize(form.minimumWidth(), 400);
        QTest::qWait(50);
        check("after a resize");
    }
};

QTEST_MAIN(X11Test)
#include "X11Test.moc"
