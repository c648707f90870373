#pragma once
// The workflow's host for the browser page: messages and the focus are collected for the
// page to show after each command; the save dialog confirms the proposed name in the
// in-memory file system, from where the page hands the workbook to the user.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workflow/WorkflowHost.h"

namespace web {

class WebHost : public workflow::WorkflowHost {
  public:
    void showMessage(workflow::MessageKind kind, const std::string& text) override {
        messages.emplace_back(kind, text);
    }
    void setHourglassCursor(bool) override {}
    void setFocus(workflow::FocusTarget target) override { focus = target; }
    void setCommandsEnabled(bool) override {}
    // The proposed name is kept, moved into the folder the page downloads from; the page
    // has no program to open the workbook with.
    bool selectExcelFile(std::filesystem::path& fileName, bool& openAfter) override {
        fileName = std::filesystem::path(kWorkbookFolder) / fileName.filename();
        openAfter = false;
        return true;
    }
    void shellOpen(const std::filesystem::path&) override {}

    // Forgets what the last command reported.
    void clear() {
        messages.clear();
        focus.reset();
    }

    static constexpr const char* kWorkbookFolder = "/workbooks";

    std::vector<std::pair<workflow::MessageKind, std::string>> messages;
    std::optional<workflow::FocusTarget> focus;
};

}  // namespace web
