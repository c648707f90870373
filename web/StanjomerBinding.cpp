// The page's binding over the main window's workflow: the two chosen pages go into the
// in-memory file system, the workflow runs there, and the page reads back messages, the
// grids' visible rows, the clipboard text and the workbook's bytes. Texts cross to the
// page as UTF-8; inside they stay Windows-1250.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "compare/PageHead.h"
#include "history/SourceTexts.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/PathText.h"
#include "platform/RegionalSettings.h"
#include "web/GridRows.h"
#include "web/GridSearch.h"
#include "web/WebHistory.h"
#include "web/WebHost.h"
#include "workflow/ChartScale.h"
#include "workflow/ExportStartUp.h"
#include "workflow/HistoryCommands.h"
#include "workflow/MainWorkflow.h"
#include "workflow/PageChecks.h"
#include "workflow/StructureSeries.h"
#include "workflow/UserListFiles.h"

namespace web {
namespace {

namespace fs = std::filesystem;
using emscripten::val;

// The grids by page number: the two result pages, then the history's two grids and the
// ownership structure's.
constexpr int kPageIstorija = 2;
constexpr int kPageDogadjaji = 3;
constexpr int kPageStruktura = 4;

// Each chosen page is kept under its slot; a run links them under their own names.
constexpr const char* kStoreFolder = "/chosen";
constexpr const char* kRunFolder = "/pages";

const char* kindName(workflow::MessageKind kind) {
    switch (kind) {
        case workflow::MessageKind::Warning:
            return "warning";
        case workflow::MessageKind::Error:
            return "error";
        case workflow::MessageKind::Information:
            break;
    }
    return "information";
}

const char* focusName(workflow::FocusTarget target) {
    switch (target) {
        case workflow::FocusTarget::EditFile1:
            return "editFile1";
        case workflow::FocusTarget::EditFile2:
            return "editFile2";
        case workflow::FocusTarget::GridPromene:
            return "gridPromene";
        case workflow::FocusTarget::GridRedosled:
            break;
    }
    return "gridRedosled";
}

const char* alignmentName(Alignment alignment) {
    switch (alignment) {
        case Alignment::Center:
            return "center";
        case Alignment::Right:
            return "right";
        case Alignment::Left:
            break;
    }
    return "left";
}

val cssColor(const std::optional<grid::TColor>& color) {
    if (!color)
        return val::null();
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", *color & 0xff, (*color >> 8) & 0xff,
                  (*color >> 16) & 0xff);
    return val(std::string(text));
}

void initModules() {
    static const bool done = [] {
        workflow::startExport();
        return true;
    }();
    (void)done;
}

// A separator the browser gives, in the program's code page; "." when it is empty or the
// code page cannot write it.
std::string writableSeparator(const std::string& utf8) {
    std::string separator = platform::utf8ToCp1250(utf8);
    const bool writable = !separator.empty() && platform::cp1250ToUtf8(separator) == utf8;
    return writable ? separator : ".";
}

class Stanjomer {
  public:
    Stanjomer() : main_(host_) {
        initModules();
        fs::create_directories(kStoreFolder);
        fs::create_directories(WebHost::kWorkbookFolder);
        main_.FormCreate();
    }

    // The group symbol of the browser's locale; "." when it has none or the program's
    // code page cannot write it, as with the desktop's regional settings.
    void setThousandsSeparator(const std::string& utf8) {
        platform::setThousandsSeparator(writableSeparator(utf8));
    }

    // The decimal symbol of the browser's locale, under the same rule.
    void setDecimalPoint(const std::string& utf8) {
        platform::setDecimalPoint(writableSeparator(utf8));
    }

    // Keeps a chosen page (slot 1 "Staro stanje", 2 "Novo stanje"); an empty name
    // empties the field.
    void setFile(int slot, const std::string& name, const val& bytes) {
        names_[slotIndex(slot)] = name;
        const fs::path stored = storedPath(slot);
        std::error_code ignored;
        fs::remove(stored, ignored);
        if (name.empty())
            return;
        const std::vector<unsigned char> data =
            emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
        std::ofstream out(stored, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }

    // 0 "Promena broja akcija", 1 "Promena redosleda", 2 and 3 the history's grids, 4 the
    // ownership structure's.
    void setActivePage(int page) {
        activePage_ = page;
        main_.activePage = page == 1 ? workflow::Page::Redosled : workflow::Page::Promena;
    }
    // "Pregled svih" (false) / "Samo sa promenama" (true).
    void setSamoSaPromenama(bool on) {
        main_.samoSaPromenama = on;
        main_.checkPromena_Click();
    }
    // "Kopiraj prvih 12" (true) / "Kopiraj sve" (false).
    void setFirstTwelve(bool on) {
        if (on) {
            main_.menuClipboard_TopClick();
        } else {
            main_.menuClipboard_SveClick();
        }
    }
    bool firstTwelve() const { return main_.kopirajPrvih12(); }
    bool commandsEnabled() const { return main_.commandsEnabled(); }

    // "Prikaži promene".
    val btnOkClick() {
        host_.clear();
        linkChosenPages();
        bool ran = false;
        try {
            ran = main_.btnOkClick().ran();
        } catch (const std::exception& error) {
            host_.showMessage(workflow::MessageKind::Error, error.what());
        }
        val result = report();
        if (ran) {
            // What each page says of itself, for the line under its field.
            val pages = val::array();
            for (const compare::PageIdentity* page :
                 {&main_.lastRun().oldPage, &main_.lastRun().newPage})
                pages.call<void>("push", platform::cp1250ToUtf8(workflow::pageIdentityText(*page)));
            result.set("pages", pages);
        }
        return result;
    }

    // "Clipboard": the text the desktop would place, as UTF-8 with its CR LF line ends.
    val btnClipboardClick() {
        host_.clear();
        platform::MemoryClipboard clipboard;
        platform::setClipboardBackend(&clipboard);
        try {
            if (activePage_ == kPageStruktura) {
                workflow::copyStructureGrid(host_, history_.structure(), main_.kopirajPrvih12());
            } else if (activePage_ >= kPageIstorija) {
                workflow::copyHistoryGrid(host_, history_.grids(), activeHistoryGrid(),
                                          main_.kopirajPrvih12());
            } else {
                main_.btnClipboardClick();
            }
        } catch (const std::exception& error) {
            host_.showMessage(workflow::MessageKind::Error, error.what());
        }
        platform::setClipboardBackend(nullptr);
        val result = report();
        result.set("text", platform::cp1250ToUtf8(clipboard.text()));
        return result;
    }

    // "Excel": the workbook's name and bytes, written by the same writer into the
    // in-memory file system and removed from it again.
    val btnExcelClick() {
        host_.clear();
        val result = val::object();
        try {
            if (const auto written = saveActiveGrid()) {
                std::ifstream in(*written, std::ios::binary);
                const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                       std::istreambuf_iterator<char>());
                in.close();
                std::error_code ignored;
                fs::remove(*written, ignored);
                result.set("name", platform::utf8Of(written->filename()));
                result.set("bytes", val(emscripten::typed_memory_view(bytes.size(), bytes.data()))
                                        .call<val>("slice"));
            }
        } catch (const std::exception& error) {
            host_.showMessage(workflow::MessageKind::Error, error.what());
        }
        val messages = report();
        result.set("messages", messages["messages"]);
        return result;
    }

    val layout(int page) {
        const GridLayout grid = gridLayout(view(page));
        val bands = val::array();
        for (const BandLayout& band : grid.bands) {
            val item = val::object();
            item.set("caption", band.caption);
            item.set("color", cssColor(band.color));
            item.set("columnCount", band.columnCount);
            bands.call<void>("push", item);
        }
        val columns = val::array();
        for (const ColumnLayout& column : grid.columns) {
            val item = val::object();
            item.set("caption", column.caption);
            item.set("width", column.width);
            item.set("align", std::string(alignmentName(column.alignment)));
            item.set("headerColor", cssColor(column.headerColor));
            columns.call<void>("push", item);
        }
        val result = val::object();
        result.set("bands", bands);
        result.set("columns", columns);
        return result;
    }

    int rowCount(int page) { return static_cast<int>(view(page).DataController.RecordCount()); }

    // Rows [first, first + count) of a page's grid: per row, per column, [text, colour].
    val rows(int page, int first, int count) {
        val result = val::array();
        if (first < 0 || count <= 0)
            return result;
        for (const auto& cells :
             gridRows(view(page), static_cast<size_t>(first), static_cast<size_t>(count))) {
            val row = val::array();
            for (const GridCell& cell : cells) {
                val item = val::array();
                item.call<void>("push", cell.text);
                item.call<void>("push", cssColor(cell.color));
                row.call<void>("push", item);
            }
            result.call<void>("push", row);
        }
        return result;
    }

    // Per column, the longest text of the page's grid in a number column ("" for the others).
    val widestTexts(int page) {
        val result = val::array();
        for (const std::string& text : web::widestTexts(view(page)))
            result.call<void>("push", text);
        return result;
    }

    // The row of a page's grid, from `from` on by `step` (+1 or -1) and round, whose name
    // holds the typed text; -1 when none does.
    int findName(int page, const std::string& typed, int from, int step) {
        return findNameRow(view(page), typed, from, step);
    }

    // What "Clipboard" writes for one row of a page's grid, without the captions' line:
    // the text Ctrl+C copies for the selected row (UTF-8, no line end).
    std::string rowClipboardText(int page, int viewRow) {
        grid::TcxCustomGridTableView& grid = view(page);
        const std::vector<size_t>& rows = grid.DataController.ViewRows();
        if (viewRow < 0 || static_cast<size_t>(viewRow) >= rows.size())
            return {};
        auto& selected = grid.DataController.SelectedRecords;
        bool& captions = grid.OptionsBehavior.CopyCaptionsToClipboard;
        const std::vector<size_t> savedSelection = std::exchange(selected, {rows[viewRow]});
        const bool savedCaptions = std::exchange(captions, false);
        std::string text = grid.ClipboardText(false);
        selected = savedSelection;
        captions = savedCaptions;
        return platform::cp1250ToUtf8(text);
    }

    // The date a page states ("stanje na dan ..."), in days since 1970; null when it states
    // none. Two pages dropped together go into the fields by it.
    val statedDay(const val& bytes) {
        const std::vector<unsigned char> data =
            emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
        compare::PageHead head;
        head.feed(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        const std::optional<compare::CalendarDate> date = head.statedDate();
        return date ? val(static_cast<double>(date->dayNumber())) : val::null();
    }

    // ---- "Istorija" ----

    // Takes a page into the history's list; returns what was left out, as messages.
    val historyAddPage(const std::string& name, const val& bytes, double modifiedMs) {
        const std::vector<unsigned char> data =
            emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
        const auto day = static_cast<std::int64_t>(std::floor(modifiedMs / 86400000.0));
        host_.clear();
        try {
            for (const std::string& notice : history_.addPage(
                     name,
                     std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                     day)) {
                host_.showMessage(workflow::MessageKind::Warning, notice);
            }
        } catch (const std::exception& error) {
            host_.showMessage(workflow::MessageKind::Error, error.what());
        }
        return report();
    }

    void historyRemovePage(int index) {
        if (index >= 0)
            history_.removePage(static_cast<size_t>(index));
    }

    // Builds the history of the pages in the date range (days since 1970; the whole list
    // when `from` > `to`). False when fewer than two pages fall in it.
    bool historyBuild(double from, double to) {
        if (from > to) {
            history_.resetDateRange();
        } else {
            history_.setDateRange(static_cast<std::int64_t>(from), static_cast<std::int64_t>(to));
        }
        return history_.rebuild();
    }

    // The list: per page its name, its date's label and where the date came from.
    val historyPages() {
        val result = val::array();
        for (const SnapshotItem& item : history_.pages()) {
            val entry = val::object();
            entry.set("name", item.fileName);
            entry.set("label", item.label);
            entry.set("day", static_cast<double>(item.day));
            entry.set("dateSource", std::string(history::dateSourceText(item.dateSource)));
            entry.set("percentSource",
                      platform::cp1250ToUtf8(history::percentSourceText(item.percentSource)));
            result.call<void>("push", entry);
        }
        return result;
    }

    void historySetChangedOnly(bool on) { history_.setChangedOnly(on); }

    // A chart's data for the holder in a row of the history grid, or (events) of the event
    // in a row of the events grid.
    val historySeries(int viewRow, bool events) {
        const size_t row = viewRow < 0 ? SIZE_MAX : static_cast<size_t>(viewRow);
        const HolderSeries series =
            events ? history_.seriesOfEventRow(row) : history_.seriesOfRow(row);
        val labels = val::array();
        val days = val::array();
        val shares = val::array();
        val percents = val::array();
        const auto& snapshots = history_.built().snapshots;
        for (size_t s = 0; s < snapshots.size(); ++s) {
            labels.call<void>("push", snapshots[s].label());
            days.call<void>("push", static_cast<double>(snapshots[s].date.dayNumber()));
            shares.call<void>("push", series.present[s] ? val(series.shares[s]) : val::null());
            percents.call<void>("push", series.present[s] ? val(series.percents[s]) : val::null());
        }
        val thresholds = val::array();
        for (double threshold : history_.thresholds())
            thresholds.call<void>("push", threshold);
        val result = val::object();
        result.set("name", platform::cp1250ToUtf8(series.name));
        result.set("labels", labels);
        result.set("days", days);
        result.set("shares", shares);
        result.set("percents", percents);
        result.set("thresholds", thresholds);
        return result;
    }

    // The chart's scales, as the window's (workflow/ChartScale.h), with the separators
    // the page set.
    val chartTicks(double highest, int maxIntervals, bool percent) {
        const workflow::ValueTicks ticks =
            workflow::valueTicks(highest, maxIntervals, workflow::chartNumberFormat(percent));
        val values = val::array();
        val labels = val::array();
        for (size_t i = 0; i < ticks.values.size(); ++i) {
            values.call<void>("push", ticks.values[i]);
            labels.call<void>("push", platform::cp1250ToUtf8(ticks.labels[i]));
        }
        val result = val::object();
        result.set("top", ticks.top);
        result.set("values", values);
        result.set("labels", labels);
        return result;
    }

    std::string chartNumber(double value, int decimals, bool percent) {
        return platform::cp1250ToUtf8(
            workflow::chartNumber(value, decimals, workflow::chartNumberFormat(percent)));
    }

    val chartDatePages(const val& days, double axisWidth, double labelWidth) {
        const std::vector<double> given = emscripten::convertJSArrayToNumberVector<double>(days);
        const std::vector<std::int64_t> whole(given.begin(), given.end());
        return indexArray(workflow::dateLabelPages(whole, axisWidth, labelWidth));
    }

    val chartSpacedLabels(const val& positions, double width) {
        return indexArray(workflow::spacedLabels(
            emscripten::convertJSArrayToNumberVector<double>(positions), width));
    }

    // The user's kinds of holder from a UTF-8 rules file (none when `name` is empty), tried
    // before the shipped rules from the next build on. A line that is not a rule is reported
    // by its number, as the window reports it, and the rules in use stay as they were.
    val historySetKinds(const std::string& name, const val& bytes) {
        std::vector<history::KindRule> rules;
        if (!name.empty()) {
            workflow::KindRulesFile read =
                workflow::kindRulesOf(platform::pathOfUtf8(name), textOf(bytes));
            if (!read.rules)
                return userFileRefused(read.message);
            rules = std::move(*read.rules);
        }
        history_.setKindRules(std::move(rules));
        return userFileTaken();
    }

    // The holders to watch from a UTF-8 file of names (none when `name` is empty): marked in
    // the history grid, and the only ones "Događaji" shows while watchedOnly is on. A file
    // that is not UTF-8 is reported by its line, as the window reports it, and the list in
    // use stays as it was.
    val historySetWatchList(const std::string& name, const val& bytes) {
        history::WatchList list;
        if (!name.empty()) {
            workflow::WatchListFile read =
                workflow::watchListOf(platform::pathOfUtf8(name), textOf(bytes));
            if (!read.list)
                return userFileRefused(read.message);
            list = std::move(*read.list);
        }
        history_.setWatchList(std::move(list));
        return userFileTaken();
    }

    void historySetWatchedOnly(bool on) { history_.setWatchedOnly(on); }

    // Rows [first, first + count) of the history grid as it shows them: whether each
    // holder is watched.
    val historyWatchedRows(int first, int count) {
        val result = val::array();
        const auto& rows = history_.grids().viewIstorija->DataController.ViewRows();
        const std::vector<bool>& watched = history_.watchedRows();
        for (int i = std::max(first, 0); i < first + count && static_cast<size_t>(i) < rows.size();
             ++i) {
            const size_t row = rows[static_cast<size_t>(i)];
            result.call<void>("push", row < watched.size() && watched[row]);
        }
        return result;
    }

    // What the structure's two charts draw: per line of the concentration chart its caption,
    // its values per date and whether it takes the right axis; per kind of holder its
    // caption and its percent of each date's shares.
    val historyStructureSeries() {
        const workflow::StructureSeries& series = history_.structureSeries();
        const auto numbers = [](const std::vector<double>& values) {
            val result = val::array();
            for (double value : values)
                result.call<void>("push", value);
            return result;
        };
        val labels = val::array();
        for (const std::string& date : series.dates)
            labels.call<void>("push", platform::cp1250ToUtf8(date));
        val lines = val::array();
        for (const workflow::ConcentrationLine& line : workflow::kConcentrationLines) {
            val item = val::object();
            item.set("caption", platform::cp1250ToUtf8(line.caption));
            item.set("values", numbers(series.*line.values));
            item.set("ownAxis", line.ownAxis);
            lines.call<void>("push", item);
        }
        val kinds = val::array();
        for (history::HolderKind kind : history::kHolderKinds) {
            val item = val::object();
            item.set("caption", platform::cp1250ToUtf8(std::string(history::captionOf(kind))));
            item.set("percents", numbers(series.kindPercents[static_cast<size_t>(kind)]));
            kinds.call<void>("push", item);
        }
        val result = val::object();
        result.set("labels", labels);
        result.set("lines", lines);
        result.set("kinds", kinds);
        return result;
    }

  private:
    // What the page hears of a user's file: whether it was taken, and the messages to show.
    static val userFileTaken() {
        val result = val::object();
        result.set("taken", true);
        result.set("messages", val::array());
        return result;
    }

    // A user's file the workflow did not take: its message, a warning as in the window.
    static val userFileRefused(const std::string& programText) {
        val item = val::object();
        item.set("kind", std::string(kindName(workflow::MessageKind::Warning)));
        item.set("text", platform::cp1250ToUtf8(programText));
        val result = val::object();
        result.set("taken", false);
        result.set("messages", val::array());
        result["messages"].call<void>("push", item);
        return result;
    }

    // The bytes of a file the page read, as they are.
    static std::string textOf(const val& bytes) {
        const std::vector<unsigned char> data =
            emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
        return std::string(data.begin(), data.end());
    }

    std::optional<fs::path> saveActiveGrid() {
        if (activePage_ == kPageStruktura)
            return workflow::saveStructureWorkbook(host_, history_.structure(),
                                                   main_.kopirajPrvih12());
        if (activePage_ >= kPageIstorija)
            return workflow::saveHistoryWorkbook(host_, history_.grids(), activeHistoryGrid(),
                                                 main_.kopirajPrvih12());
        return main_.btnExcelClick();
    }

    static val indexArray(const std::vector<size_t>& indices) {
        val result = val::array();
        for (size_t index : indices)
            result.call<void>("push", static_cast<double>(index));
        return result;
    }

    workflow::HistoryGridChoice activeHistoryGrid() const {
        return activePage_ == kPageDogadjaji ? workflow::HistoryGridChoice::Dogadjaji
                                             : workflow::HistoryGridChoice::Istorija;
    }

    static size_t slotIndex(int slot) { return slot == 2 ? 1 : 0; }
    static fs::path storedPath(int slot) {
        return fs::path(kStoreFolder) / (slot == 2 ? "novo" : "staro");
    }

    grid::TcxCustomGridTableView& view(int page) {
        if (page == kPageStruktura)
            return *history_.structure().viewStruktura;
        if (page == kPageIstorija)
            return *history_.grids().viewIstorija;
        if (page == kPageDogadjaji)
            return *history_.grids().viewDogadjaji;
        if (page == 1)
            return *main_.grids.viewRedosled;
        return *main_.grids.viewPromene;
    }

    // The workflow sees each page under the name the user chose (messages name it); a
    // second page of the same name gets a folder of its own.
    void linkChosenPages() {
        std::error_code ignored;
        fs::remove_all(kRunFolder, ignored);
        fs::create_directories(fs::path(kRunFolder) / "novo");
        fs::current_path(kRunFolder);
        const std::string& oldName = names_[0];
        const std::string& newName = names_[1];
        main_.editFile1 = oldName;
        main_.editFile2 = newName == oldName ? fs::path("novo") / newName : fs::path(newName);
        if (!oldName.empty())
            fs::create_symlink(storedPath(1), main_.editFile1);
        if (!newName.empty())
            fs::create_symlink(storedPath(2), main_.editFile2);
    }

    val report() {
        val messages = val::array();
        for (const auto& [kind, text] : host_.messages) {
            val item = val::object();
            item.set("kind", std::string(kindName(kind)));
            item.set("text", platform::cp1250ToUtf8(text));
            messages.call<void>("push", item);
        }
        val result = val::object();
        result.set("messages", messages);
        result.set("focus", host_.focus ? val(std::string(focusName(*host_.focus))) : val::null());
        result.set("commandsEnabled", main_.commandsEnabled());
        return result;
    }

    WebHost host_;
    workflow::MainWorkflow main_;
    WebHistory history_;
    int activePage_ = 0;
    std::string names_[2];
};

}  // namespace
}  // namespace web

EMSCRIPTEN_BINDINGS(stanjomer) {
    emscripten::class_<web::Stanjomer>("Stanjomer")
        .constructor<>()
        .function("setThousandsSeparator", &web::Stanjomer::setThousandsSeparator)
        .function("setDecimalPoint", &web::Stanjomer::setDecimalPoint)
        .function("setFile", &web::Stanjomer::setFile)
        .function("setActivePage", &web::Stanjomer::setActivePage)
        .function("setSamoSaPromenama", &web::Stanjomer::setSamoSaPromenama)
        .function("setFirstTwelve", &web::Stanjomer::setFirstTwelve)
        .function("firstTwelve", &web::Stanjomer::firstTwelve)
        .function("commandsEnabled", &web::Stanjomer::commandsEnabled)
        .function("btnOkClick", &web::Stanjomer::btnOkClick)
        .function("btnClipboardClick", &web::Stanjomer::btnClipboardClick)
        .function("btnExcelClick", &web::Stanjomer::btnExcelClick)
        .function("layout", &web::Stanjomer::layout)
        .function("rowCount", &web::Stanjomer::rowCount)
        .function("rows", &web::Stanjomer::rows)
        .function("widestTexts", &web::Stanjomer::widestTexts)
        .function("findName", &web::Stanjomer::findName)
        .function("rowClipboardText", &web::Stanjomer::rowClipboardText)
        .function("statedDay", &web::Stanjomer::statedDay)
        .function("historyAddPage", &web::Stanjomer::historyAddPage)
        .function("historyRemovePage", &web::Stanjomer::historyRemovePage)
        .function("historyBuild", &web::Stanjomer::historyBuild)
        .function("historyPages", &web::Stanjomer::historyPages)
        .function("historySetChangedOnly", &web::Stanjomer::historySetChangedOnly)
        .function("historySeries", &web::Stanjomer::historySeries)
        .function("historySetKinds", &web::Stanjomer::historySetKinds)
        .function("historyStructureSeries", &web::Stanjomer::historyStructureSeries)
        .function("historySetWatchList", &web::Stanjomer::historySetWatchList)
        .function("historySetWatchedOnly", &web::Stanjomer::historySetWatchedOnly)
        .function("historyWatchedRows", &web::Stanjomer::historyWatchedRows)
        .function("chartTicks", &web::Stanjomer::chartTicks)
        .function("chartNumber", &web::Stanjomer::chartNumber)
        .function("chartDatePages", &web::Stanjomer::chartDatePages)
        .function("chartSpacedLabels", &web::Stanjomer::chartSpacedLabels);
}
