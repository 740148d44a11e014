#pragma once

class QCoreApplication;

// Qt's own texts in Spanish: standard buttons (Sí, No, Aceptar, Cancelar), file dialogs, the
// line edits' context menus and Qt's own messages. Also makes Spanish (Spain) the default
// locale. Returns false when Qt's Spanish translation is not installed (package
// qt6-translations-l10n); the program then works with Qt's English texts.
bool instalaTraduccionesQt(QCoreApplication* aplicacion);
