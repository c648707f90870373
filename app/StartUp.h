#pragma once
// What the program sets up once its application object exists and before its first
// window: the workbook writer and the grid export with their Serbian messages, the fonts,
// the Serbian texts of Qt's own dialogs, Latin Serbian for Qt's widgets under a Serbian
// locale, the application's name and icon.

namespace app {

void startUp();

}  // namespace app
