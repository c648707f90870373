// Qt's own widgets in Latin Serbian under a Serbian locale: ctest runs this suite under
// sr_RS.UTF-8@latin and under sr_RS.UTF-8 (LC_ALL names which).

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "AppTestSupport.h"
#include "app/ButtonEdit.h"
#include "app/HistoryPage.h"
#include "app/Main.h"
#include "app/SerbianLocale.h"
#include "tests/TempDir.h"

class SerbianLocaleTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // QVERIFY returns on failure, so the app is only set up when ctest really set LC_ALL to a
        // Serbian locale; otherwise every locale check below would prove nothing.
        QVERIFY(qEnvironmentVariable("LC_ALL").startsWith("sr_RS"));
        apptest::startUp();
    }

    void aSerbianSystemLocaleGivesLatinSerbian_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        // Each row maps a system locale to the widget locale expected from it, so Cyrillic Serbian
        // becomes sr_Latn_RS.
        QTest::newRow("Cyrillic Serbia") << "sr_Cyrl_RS"
                                         << "sr_Latn_RS";
        QTest::newRow("Latin Serbia") << "sr_Latn_RS"
                                      << "sr_Latn_RS";
        // Montenegro keeps its region and changes only the script.
        QTest::newRow("Montenegro") << "sr_Cyrl_ME"
                                    << "sr_Latn_ME";
        // A bare language code still gets Serbia as its region.
        QTest::newRow("Serbian alone") << "sr"
                                       << "sr_Latn_RS";
        // Non-Serbian locales must pass through untouched.
        QTest::newRow("German stays") << "de_DE"
                                      << "de_DE";
    }
    void aSerbianSystemLocaleGivesLatinSerbian() {
        QFETCH(QString, system);
        QFETCH(QString, expected);
        // Both sides go through QLocale and are compared by BCP 47 name, so the expectation is
        // normalized exactly like the result.
        QCOMPARE(app::widgetLocale(QLocale(system)).bcp47Name(), QLocale(expected).bcp47Name());
    }

    void cyrillicIsWrittenInLatinLetters_data() {
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<QString>("latin");
        QTest::newRow("a file type") << "ХТМЛ документ"
                                     << "HTML dokument";
        // Digraph letters follow their word: an all-caps word gives NJ, a capital before lowercase
        // gives Lj, and a lone Џ gives Dž.
        QTest::newRow("two-letter capitals") << "Љиљана ЊЕГОШ Џ"
                                             << "Ljiljana NJEGOŠ Dž";
        // Letters that are already Latin, digits and units must come through unchanged.
        QTest::newRow("the rest stays") << "Ђ ћ ж ш č 1.5 MB"
                                        << "Đ ć ž š č 1.5 MB";
    }
    void cyrillicIsWrittenInLatinLetters() {
        QFETCH(QString, cyrillic);
        QFETCH(QString, latin);
        QCOMPARE(app::latinSerbian(cyrillic), latin);
    }

    void theApplicationsLocaleIsLatinSerbian() {
        // Both the system locale and the default QLocale must report Serbian, and the default must
        // be in Latin script.
        QCOMPARE(QLocale::system().language(), QLocale::Serbian);
        QCOMPARE(QLocale().language(), QLocale::Serbian);
        QCOMPARE(QLocale().script(), QLocale::LatinScript);
    }

    // Guards the history page's date picker: month and day names in Latin letters.
    void theDatePickersCalendarIsLatin() {
        app::TformMain form;
        // The history tab is made current before show() so its date edit is laid out and can take
        // focus.
        form.pages->setCurrentWidget(form.tabIstorija);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QDateEdit* edit = form.tabIstorija->editFrom;
        edit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        edit->setDate(QDate(2026, 6, 15));
        QCalendarWidget* calendar = edit->calendarWidget();
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2026, 6, 15));
        QCOMPARE(calendar->locale().script(), QLocale::LatinScript);
        // These object names belong to QCalendarWidget's internal children; if they change, the
        // QVERIFY below fails rather than passing silently.
        auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        QVERIFY(month);
        QCOMPARE(month->text(), QString("jun"));
        auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(days);
        QStringList header;
        // Row 0 is read as the weekday header, and the check below confirms this by requiring the
        // Latin short names.
        for (int column = 0; column < days->model()->columnCount(); ++column)
            header << days->model()->index(0, column).data().toString();
        QVERIFY2(header.contains("pon") && header.contains("uto"), qPrintable(header.join(' ')));
        for (const QString& day : header) {
            for (const QChar c : day)
                QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(day));
        }
        edit->setFocus();
        // Alt+Down opens the calendar popup of the date edit.
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        // The screenshot is optional: it is only taken if the popup actually became visible.
        if (calendar->window()->isVisible()) {
            QDir().mkpath(QString::fromStdString(apptest::kScreenshots.string()));
            const QString name =
                QString("calendar-%1.png")
                    .arg(qEnvironmentVariable("LC_ALL").contains("latin") ? "sr-latin" : "sr");
            QVERIFY(calendar->window()->grab().save(
                QString::fromStdString((apptest::kScreenshots / name.toStdString()).string())));
            // The popup is hidden so it does not stay open while the form is destroyed.
            calendar->window()->hide();
        }
    }

    // Guards the open dialog: Latin column headers and dates in Latin letters.
    void theOpenDialogsHeadersAreLatin() {
        test::TempDir dir;
        dir.write("staro.htm", "x");
        app::TformMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Going through u16string keeps non-ASCII path segments intact in the field.
        form.editFile1->setText(QString::fromStdU16String((dir.path() / "staro.htm").u16string()));
        QStringList shown;
        apptest::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setViewMode(QFileDialog::Detail);
            // The directory listing fills in through the event loop; without this wait the row
            // scan may find no files.
            QTest::qWait(100);
            for (auto* header : dialog.findChildren<QHeaderView*>()) {
                for (int i = 0; i < header->count(); ++i)
                    shown << header->model()->headerData(i, Qt::Horizontal).toString();
            }
            for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < view->model()->rowCount(root); ++row) {
                    for (int column = 0; column < view->model()->columnCount(root); ++column)
                        shown << view->model()->index(row, column, root).data().toString();
                }
            }
            // Rejecting ends the dialog's modal loop, so the key click below can return with shown
            // already filled.
            dialog.reject();
        });
        // The test relies on Ctrl+Return in the file field opening the QFileDialog handled above;
        // if none opens, shown stays empty and every header check fails.
        QTest::keyClick(form.editFile1, Qt::Key_Return, Qt::ControlModifier);
        for (const char* header : {"Ime", "Tip", "Izmenjeno"})
            QVERIFY2(shown.contains(header), qPrintable(shown.join('|')));
        // Veličina is checked on its own, decoded from UTF-8, because it contains a non-ASCII
        // letter.
        QVERIFY2(shown.contains(QString::fromUtf8("Veličina")), qPrintable(shown.join('|')));
        // Every collected header and cell, dates included, must be free of Cyrillic characters.
        for (const QString& text : shown) {
            for (const QChar c : text)
                QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(text));
        }
    }
};

QTEST_MAIN(SerbianLocaleTest)
#include "SerbianLocaleTest.moc"
