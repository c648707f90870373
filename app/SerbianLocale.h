#pragma once
// The program speaks Serbian in the Latin script: under any Serbian locale (sr_RS,
// sr_RS@latin, sr_ME …) Qt's own widgets (the date picker's calendar, the dates of the
// open-file dialog) would otherwise follow Qt's default script for Serbian, Cyrillic.

#include <QIdentityProxyModel>
#include <QLocale>

namespace app {

// The locale Qt's widgets get for a system locale: Latin Serbian of the same country for a
// Serbian one, the system's own otherwise.
QLocale widgetLocale(const QLocale& system);

// Makes widgetLocale(QLocale::system()) the application's default; call before any widget
// exists.
void installWidgetLocale();

// Serbian Cyrillic text in Latin letters ("ХТМЛ документ" as "HTML dokument"); other
// characters stay.
QString latinSerbian(const QString& text);

// The open-file dialog's files with their sizes in the application's locale and their types
// in Latin letters: Qt's file model writes sizes in the system's locale ("1 бајтови" under
// sr_RS) and takes the types' descriptions in the system's language, Cyrillic for Serbian.
class FileColumnsInLocale : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace app
