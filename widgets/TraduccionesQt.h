#pragma once

class QCoreApplication;

// Qt's own texts in Spanish: standard buttons (Sí, No, Aceptar, Cancelar), file dialogs, the
// line edits' context menus and Qt's own messages; in the program's language instead when a
// translation of the program's texts into it is installed (traduccion::instala, called
// first). Also makes Spanish (Spain) the default locale, for dates and numbers. Returns false when
// Qt's Spanish translation is not installed (package qt6-translations-l10n); the program then works
// with Qt's English texts.
bool instalaTraduccionesQt(QCoreApplication* aplicacion);
