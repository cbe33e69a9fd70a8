// Qt's own texts in Spanish, as the rest of the window is.
#pragma once

class QCoreApplication;

// Installs Qt's Spanish translation (standard buttons such as the error box's
// "Aceptar", the widgets' context menus) whatever the user's locale, since the
// program's own texts are Spanish in every locale. False when the translation
// is not installed (Debian's qt6-translations-l10n); Qt's texts then stay English.
bool InstallSpanishQtTexts(QCoreApplication& app);
