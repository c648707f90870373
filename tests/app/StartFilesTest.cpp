// The window's start: the files of its command line fill the two fields and run the
// comparison, files dropped onto a field fill it, and the window's version texts follow the
// project's version.

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "AppTestSupport.h"
#include "app/ButtonEdit.h"
#include "app/HistoryPage.h"
#include "app/Main.h"
#include "app/MakerInfo.h"
#include "app/StartFiles.h"
#include "platform/RegionalSettings.h"

namespace {

// Goes through UTF-16 so names outside ASCII keep their characters, and uses the platform's
// separators, so the strings compare equal to what the fields show.
QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

// A main window whose message presenter records each text in messages, so a test can check that
// nothing was reported.
class Form : public app::TformMain {
  public:
    Form() {
        setMessagePresenter(
            [this](workflow::MessageKind, const QString& text) { messages << text; });
    }
    QStringList messages;
};

}  // namespace

class StartFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all tests; the thousands separator is fixed to "." so formatted numbers do
    // not depend on the machine's settings.
    void initTestCase() {
        apptest::startUp();
        platform::setThousandsSeparator(".");
    }

    // The caption starts with the program name, the shown version and a space, the status bar
    // shows exactly name and version, and the compiled version constant must agree with them.
    void versionTextsNameTheProjectsMajorAndMinorVersion() {
        const QString version = apptest::shownVersion();
        Form form;
        QVERIFY2(form.windowTitle().startsWith("Stanjomer " + version + " "),
                 qPrintable(form.windowTitle()));
        QCOMPARE(form.statusVersion->text(), "Stanjomer " + version);
        QCOMPARE(QString::fromLatin1(app::maker::kVersion), version);
    }

    // Each row gives the command-line names, the text expected in each field, and whether a
    // comparison ran; a missing file or a folder still fills its field but runs nothing.
    void startFiles_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("oldField");
        QTest::addColumn<QString>("newField");
        QTest::addColumn<bool>("compared");

        const QString oldFile = native(apptest::kOldSample);
        const QString newFile = native(apptest::kNewSample);
        // A name in the samples folder that this row expects not to exist.
        const QString missing = native(apptest::kSamples / "nema-je.htm");
        const QString folder = native(apptest::kSamples);
        QTest::newRow("none") << QStringList{} << ""
                              << "" << false;
        QTest::newRow("old only") << QStringList{oldFile} << oldFile << "" << false;
        QTest::newRow("both") << QStringList{oldFile, newFile} << oldFile << newFile << true;
        QTest::newRow("new missing")
            << QStringList{oldFile, missing} << oldFile << missing << false;
        QTest::newRow("old is a folder")
            << QStringList{folder, newFile} << folder << newFile << false;
        // Relative names are resolved against the current folder, which startFiles sets to the
        // samples folder, so the fields hold the absolute sample paths.
        QTest::newRow("relative names")
            << QStringList{"staro-stanje.htm", "novo-stanje.htm"} << oldFile << newFile << true;
        // file: addresses are turned back into native paths.
        QTest::newRow("file addresses") << QStringList{QUrl::fromLocalFile(oldFile).toString(),
                                                       QUrl::fromLocalFile(newFile).toString()}
                                        << oldFile << newFile << true;
    }

    void startFiles() {
        QFETCH(QStringList, files);
        QFETCH(QString, oldField);
        QFETCH(QString, newField);
        QFETCH(bool, compared);
        // The current folder changes only around openStartFiles and is restored before the checks,
        // because a failing QCOMPARE returns and would otherwise leave later tests in the samples
        // folder.
        const QString before = QDir::currentPath();
        QDir::setCurrent(native(apptest::kSamples));
        Form form;
        app::openStartFiles(form, files);
        QDir::setCurrent(before);

        QCOMPARE(form.editFile1->text(), oldField);
        QCOMPARE(form.editFile2->text(), newField);
        // The workflow's own path must follow the field, so the text reaches the comparison and
        // not just the widget.
        QCOMPARE(form.workflow().editFile1, std::filesystem::path(oldField.toStdU16String()));
        QCOMPARE(form.workflow().commandsEnabled(), compared);
        // A comparison that ran leaves both the commands enabled and rows in the changes grid;
        // rows without one leave neither.
        QCOMPARE(form.workflow().grids.viewPromene->DataController.RecordCount() > 0, compared);
        // Names that are not two existing files are only filled in, never reported.
        QCOMPARE(form.messages, QStringList{});
    }

    void moreThanTwoFilesGoToTheHistoryPage() {
        const auto folder = apptest::kSamples / "istorija";
        const QStringList files{native(folder / "2026-01-01.htm"),
                                native(folder / "2026-02-01.htm"),
                                native(folder / "2026-03-01.htm")};
        Form form;
        // The spy is made before openStartFiles so that an early pagesAdded signal is not missed.
        QSignalSpy added(form.tabIstorija, &app::HistoryPage::pagesAdded);
        app::openStartFiles(form, files);
        QCOMPARE(form.pages->currentWidget(), form.tabIstorija);
        // Loading happens after openStartFiles returns, so the test waits up to 20 seconds for the
        // three snapshots.
        QVERIFY(added.wait(20000));
        QCOMPARE(form.tabIstorija->snapshots().size(), size_t{3});
        QVERIFY(form.tabIstorija->commandsEnabled());
        // The two fields and the comparison are left alone.
        QCOMPARE(form.editFile1->text(), QString());
        QCOMPARE(form.editFile2->text(), QString());
        QVERIFY(!form.workflow().commandsEnabled());
        QCOMPARE(form.messages, QStringList{});
    }

    void droppedFileFillsTheField() {
        Form form;
        for (app::ButtonEdit* field : {form.editFile1, form.editFile2}) {
            const auto sample = field == form.editFile1 ? apptest::kOldSample : apptest::kNewSample;
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(native(sample))});
            // The field must accept the drag before the drop is sent, as it would be during a real
            // drag.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            QVERIFY(drop.isAccepted());
            QCOMPARE(field->text(), native(sample));
        }
        // The second field's drop reaches the workflow's path too, not only the widget's text.
        QCOMPARE(form.workflow().editFile2, apptest::kNewSample);

        // A web address is no file: the field refuses it and keeps its text.
        QMimeData web;
        web.setUrls({QUrl("https://www.crhov.rs/")});
        // Only the drag is tried: once it is refused, no drop would follow, and the field still
        // shows the sample dropped before.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.editFile1, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(form.editFile1->text(), native(apptest::kOldSample));
    }
};

QTEST_MAIN(StartFilesTest)
#include "StartFilesTest.moc"
