#pragma once
// Serbian (Latin) for the texts Qt's own widgets show and the program gives no text for:
// the open-file dialog's captions, labels, buttons, context menu and column headers. The
// texts the program sets itself (the save dialog's "&Ok" and "&Cancel", the message
// boxes' single "OK") are not in it and stay as they are.

#include <QTranslator>

namespace app {

class QtSerbianCatalogue : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs one catalogue for the application's lifetime; call after the application exists.
void installQtSerbianCatalogue();

}  // namespace app
