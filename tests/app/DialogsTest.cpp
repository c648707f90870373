// The save dialog of "Excel" and the About window, driven as a user would.

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>
#include <QtTest>

#include "AppTestSupport.h"
#include "app/About.h"
#include "app/ButtonEdit.h"
#include "app/LinkLabel.h"
#include "app/dlg_FileSelect.h"
#include "platform/qt/Shell.h"

using app::SelectExcelFile;
using app::TformAbout;
using app::TformDlgFileSelect;

namespace {

// Calls SelectExcelFile with a name and a checked box, answering the dialog with `answer`.
struct SaveDialogRun {
    // The watch is registered before SelectExcelFile because that call shows the dialog modally
    // and returns only after it closes. The watch's timer fires from the dialog's own event loop,
    // answers it, and counts into `answered`.
    explicit SaveDialogRun(std::function<void(TformDlgFileSelect&)> answer) {
        apptest::whenModal<TformDlgFileSelect>(std::move(answer), &answered);
        // SelectExcelFile takes name and openAfter by reference, so after the call these fields
        // hold what the dialog returned. Comparing them with their starting values tells a
        // confirmed dialog from a cancelled one.
        result = SelectExcelFile(name, openAfter);
    }
    // The starting arguments: every way of leaving without Ok must hand back exactly this name and
    // a checked box.
    QString name = QStringLiteral("/tmp/Promena broja akcija.xls");
    bool openAfter = true;
    bool result = false;
    // Stays 0 if no dialog of the class appeared before the watch gave up after 10 s.
    int answered = 0;
};

// Closes the window through its QWindow, the path a title bar's close button takes, instead of
// through any button or key of the dialog.
void closeByTitleBar(QWidget& window) {
    window.windowHandle()->close();
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs the program's start-up once for the whole suite, before any dialog is built.
    void initTestCase() { apptest::startUp(); }

    // Checks the fixed geometry, texts and tool tips before any interaction, and that neither
    // button is default or auto-default, which enterConfirmsNothing depends on.
    void saveDialogLayoutAndTexts() {
        TformDlgFileSelect form;
        QCOMPARE(form.size(), QSize(464, 172));
        QCOMPARE(form.windowTitle(), QString());
        QCOMPARE(form.labelTitle->text(),
                 QString("Snimanje dokumenta u Microsoft Excel formatu (*.xls):"));
        QCOMPARE(form.labelTitle->pos(), QPoint(24, 22));
        QCOMPARE(form.editFile->geometry(), QRect(24, 40, 417, 21));
        QCOMPARE(form.checkView->text(), QString("Pregled dokumenta u Excel-u posle snimanja"));
        QCOMPARE(form.checkView->pos(), QPoint(24, 72));
        QCOMPARE(form.btnOk->geometry(), QRect(248, 112, 89, 29));
        QCOMPARE(form.btnCancel->geometry(), QRect(352, 112, 89, 29));
        QCOMPARE(form.btnOk->text(), QString("&Ok"));
        QCOMPARE(form.btnCancel->text(), QString("&Cancel"));
        QCOMPARE(form.btnOk->toolTip(), QString("Create Excel file"));
        QCOMPARE(form.btnCancel->toolTip(), QString("Cancel"));
        QVERIFY(!form.btnOk->isDefault() && !form.btnOk->autoDefault());
        QVERIFY(!form.btnCancel->isDefault() && !form.btnCancel->autoDefault());
        QCOMPARE(form.FileDialog->nameFilters(), QStringList{"Excel dokumenti (*.xls)"});
        QCOMPARE(form.statusBar->currentMessage(), QString());
        QVERIFY(!form.Confirmed);

        // Resizing keeps the buttons at their distance to the bottom-right corner.
        form.show();
        // The window must be shown and exposed before grab() and resize() act on its real layout;
        // the screenshot is taken with a sample name and the box checked.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QDir().mkpath(QString::fromStdString(apptest::kScreenshots.string()));
        form.editFile->setText("/home/korisnik/Promena broja akcija.xls");
        form.checkView->setChecked(true);
        form.grab().save(
            QString::fromStdString((apptest::kScreenshots / "save-dialog.png").string()));
        form.resize(600, 260);
        // From 464×172 to 600×260 the window grows by 136 in width and 88 in height. Each button
        // moves by exactly that, Cancel from (352, 112) to (488, 200), while the edit keeps its
        // place and size.
        QCOMPARE(form.btnCancel->geometry(), QRect(352 + 136, 112 + 88, 89, 29));
        QCOMPARE(form.btnOk->geometry(), QRect(248 + 136, 112 + 88, 89, 29));
        QCOMPARE(form.editFile->geometry(), QRect(24, 40, 417, 21));
    }

    // Edits made in the answer must reach the caller: the changed text and the cleared box come
    // back, and result is true because Ok confirmed.
    void okReturnsTheNameAndTheBoxAsTheUserLeftThem() {
        SaveDialogRun run([](TformDlgFileSelect& form) {
            QCOMPARE(form.editFile->text(), QString("/tmp/Promena broja akcija.xls"));
            QVERIFY(form.checkView->isChecked());
            form.editFile->setText("/tmp/drugo ime");
            form.checkView->setChecked(false);
            QTest::mouseClick(form.btnOk, Qt::LeftButton);
        });
        QCOMPARE(run.answered, 1);
        QVERIFY(run.result);
        QCOMPARE(run.name, QString("/tmp/drugo ime"));  // untrimmed, no extension added
        QVERIFY(!run.openAfter);
    }

    void okWithAnEmptyFieldReturnsAnEmptyName() {
        SaveDialogRun run([](TformDlgFileSelect& form) {
            form.editFile->clear();
            // Alt+O reaches Ok through the "&" in its text. An empty field still confirms and
            // yields an empty name, with the box left as it was given.
            QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);  // "&Ok"
        });
        QVERIFY(run.result);
        QCOMPARE(run.name, QString());
        QVERIFY(run.openAfter);
    }

    void escapeCancelAndTitleBarCloseReturnFalseAndKeepTheArguments() {
        // Five ways of leaving without Ok: Escape from the box, Escape from the edit, clicking
        // Cancel, Alt+C, and the title bar. Each first changes the field or the box, so an
        // unchanged name and box prove the changes were not written back.
        const std::function<void(TformDlgFileSelect&)> answers[] = {
            [](TformDlgFileSelect& form) {
                form.editFile->setText("x");
                form.checkView->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            },
            [](TformDlgFileSelect& form) {
                form.editFile->setText("x");
                QTest::keyClick(form.editFile, Qt::Key_Escape);
            },
            [](TformDlgFileSelect& form) {
                form.checkView->setChecked(false);
                QTest::mouseClick(form.btnCancel, Qt::LeftButton);
            },
            [](TformDlgFileSelect& form) {
                form.checkView->setChecked(false);
                QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);  // "&Cancel"
            },
            [](TformDlgFileSelect& form) {
                form.editFile->setText("x");
                closeByTitleBar(form);
            },
        };
        // A new SaveDialogRun per answer gives each way its own dialog, its own watch and its own
        // count of 1.
        for (const auto& answer : answers) {
            SaveDialogRun run(answer);
            QCOMPARE(run.answered, 1);
            QVERIFY(!run.result);
            QCOMPARE(run.name, QString("/tmp/Promena broja akcija.xls"));
            QVERIFY(run.openAfter);
        }
    }

    // Neither button is default, so Return on the edit, keypad Enter and Return on the form must
    // all leave the dialog open and unconfirmed.
    void enterConfirmsNothing() {
        bool stillOpen = false;
        SaveDialogRun run([&stillOpen](TformDlgFileSelect& form) {
            form.editFile->setFocus();
            QTest::keyClick(form.editFile, Qt::Key_Return);
            QTest::keyClick(form.editFile, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(&form, Qt::Key_Return);
            // Read before Cancel is clicked, because Cancel ends the dialog; SelectExcelFile then
            // returns false.
            stillOpen = form.isVisible() && !form.Confirmed;
            QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        });
        QVERIFY(stillOpen);
        QVERIFY(!run.result);
    }

    void browsingAndCancellingKeepsTheTypedName() {
        SaveDialogRun run([](TformDlgFileSelect& form) {
            form.editFile->setText("/tmp/upisano.xls");
            // The browse button opens a modal QFileDialog, so each watch is set before trigger().
            // The first watch checks that the dialog starts in the application's folder and
            // rejects it; the second types a new name.
            apptest::whenModal<QFileDialog>([](QFileDialog& files) {
                QCOMPARE(QDir(files.directory()).absolutePath(),
                         QDir(QCoreApplication::applicationDirPath()).absolutePath());
                files.reject();
            });
            form.editFile->button()->trigger();
            // A cancelled browse leaves the typed name as it was.
            QCOMPARE(form.editFile->text(), QString("/tmp/upisano.xls"));
            apptest::whenModal<QFileDialog>([](QFileDialog& files) {
                apptest::chooseFile(files, "/tmp/novo-ime.xls");  // a name not there yet
            });
            form.editFile->button()->trigger();
            // A confirmed browse replaces the field's text, and Ok then returns that name.
            QCOMPARE(form.editFile->text(), QString("/tmp/novo-ime.xls"));
            QTest::mouseClick(form.btnOk, Qt::LeftButton);
        });
        QVERIFY(run.result);
        QCOMPARE(run.name, QString("/tmp/novo-ime.xls"));
    }

    void aboutWindowShowsItsTextsAndRefusesResizing() {
        TformAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString("O programu"));
        QCOMPARE(about.size(), QSize(384, 244));
        // The size is fixed: asking for 600×400 leaves 384×244, because the minimum and maximum
        // sizes are equal.
        about.resize(600, 400);
        QCOMPARE(about.size(), QSize(384, 244));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.labelInfo->text(),
                 QString::fromUtf8("Stanjomer je besplatan program koji omogućava\n"
                                   "praćenje promena u jedinstvenoj evidenciji akcionara\n"
                                   "Centralnog Registra HoV (CRHoV). Više informacija\n"
                                   "i uputstvo za koršćenje programa mogu se pronaći\n"
                                   "na Internet lokaciji https://stanjomer.example/."));
        QCOMPARE(about.labelInfo->geometry(), QRect(24, 56, 353, 81));
        QCOMPARE(about.labelWeb->text(), QString("stanjomer.example"));
        QCOMPARE(about.labelWeb->toolTip(), QString("Posetite stanjomer.example"));
        QVERIFY(about.labelWeb->font().underline() && about.labelWeb->font().bold());
        QCOMPARE(about.labelWeb->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about.labelEmail->text(), QString("podrska@stanjomer.example"));
        QCOMPARE(about.labelEmail->toolTip(),
                 QString::fromUtf8("Pošaljite e-mail na podrska@stanjomer.example"));
        QCOMPARE(about.labelAutor->text(), QString("Autor programa: Stanjomer tim"));
        QCOMPARE(about.labelNotice->text(),
                 QString::fromUtf8("Besplatan program — © 2026 Stanjomer tim"));
        QCOMPARE(about.btnOk->geometry(), QRect(280, 194, 89, 29));
        QVERIFY(about.btnOk->isDefault());
        // The notice wraps beside the OK button instead of running under it.
        QVERIFY(about.labelNotice->geometry().right() < about.btnOk->geometry().left());

        std::vector<QUrl> opened;
        // The shell opener is replaced so that clicks on the two links record their URLs instead
        // of opening anything. It is reset right after, because the lambda holds a reference to
        // `opened`, a local of this test.
        platform::qt::setShellOpener([&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        QTest::mouseClick(about.labelWeb, Qt::LeftButton);
        QTest::mouseClick(about.labelEmail, Qt::LeftButton);
        platform::qt::setShellOpener({});
        QCOMPARE(opened.size(), size_t{2});
        QCOMPARE(opened[0], QUrl("https://stanjomer.example/"));
        QCOMPARE(opened[1], QUrl("mailto:podrska@stanjomer.example"));
        QVERIFY(about.isVisible());  // a link opens, the window stays

        // The folder may already exist from the save dialog's screenshot; it is made only when
        // missing.
        if (!QDir(QString::fromStdString(apptest::kScreenshots.string())).exists())
            QDir().mkpath(QString::fromStdString(apptest::kScreenshots.string()));
        about.grab().save(QString::fromStdString((apptest::kScreenshots / "about.png").string()));
    }

    void aboutWindowClosesOnEscapeOkEnterAndTitleBar() {
        // Six ways to close the About window: Escape on the window and on a label, Ok clicked,
        // Return, keypad Enter and the title bar.
        const std::function<void(TformAbout&)> answers[] = {
            [](TformAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); },
            [](TformAbout& about) { QTest::keyClick(about.labelInfo, Qt::Key_Escape); },
            [](TformAbout& about) { QTest::mouseClick(about.btnOk, Qt::LeftButton); },
            [](TformAbout& about) { QTest::keyClick(&about, Qt::Key_Return); },
            [](TformAbout& about) { QTest::keyClick(&about, Qt::Key_Enter, Qt::KeypadModifier); },
            [](TformAbout& about) { closeByTitleBar(about); },
        };
        for (const auto& answer : answers) {
            int answered = 0;
            // The watch is set before exec(), which blocks until the window closes.
            apptest::whenModal<TformAbout>(answer, &answered);
            TformAbout about;
            QElapsedTimer clock;
            clock.start();
            about.exec();
            QCOMPARE(answered, 1);
            // Under 5000 ms shows that the answer itself closed the window, and not whenModal's
            // fallback, which closes a window left open only after 5 s.
            QVERIFY(clock.elapsed() < 5000);
            QVERIFY(!about.isVisible());
        }
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
