#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The store's character set. The database is WIN1252: the census and list files come in
// Windows-1252, and its 27 letters beyond ISO 8859-1 (Š, Ž, Œ, € …, in EU residents' names)
// have to survive. Earlier versions made it ISO8859_1, where a byte 0x8A of the file (Š) was
// kept as the control code U+008A and every output lost the letter.
namespace store {

// The collations the schema names: Spanish order (Ñ after N, accents after their letter, Š by
// S, Œ by O, as ICU's es_ES sorts), and the same order blind to case and accents.
inline constexpr const char* kOrdenEspanol = "ES_ES_W1252";
inline constexpr const char* kOrdenEspanolCiAi = "ES_ES_CI_AI_W1252";
QStringList SentenciasColecciones();

// Brings a database made with ISO8859_1 columns to WIN1252, keeping every byte: each text
// becomes the characters its bytes stand for in Windows-1252, so a control code U+0080-U+009F
// (a Windows-1252 letter read as ISO 8859-1) becomes that letter, and the five bytes the code
// page leaves unassigned stay as they are. The digests of the draws cover those bytes (see
// HuellaSorteo), so every record of an upgraded database still verifies.
//
// Firebird converts old records to a column's new character set when it reads them, and a
// control code has no WIN1252 form, so a table holding one goes through OCTETS: its columns are
// retyped to OCTETS (step 1), its rows with such codes are rewritten in that form (step 2), and
// the columns are retyped to WIN1252 (step 3), which then reads the bytes unconverted. Each
// step is one transaction whose commit is checked: a failed commit changes nothing, and a step
// killed midway is undone by the engine. A sequence (GEN_MEJORA_WIN1252) made in step 1 and
// dropped in step 3 says that steps 2 and 3 are still to do; the next opening then does them.
// A database without a control code in any text goes from step 1 straight to WIN1252.
//
// Nothing to do (true) for a database already in WIN1252. The merge tables of other clerks
// (T_…) are left: they are dropped when their program ends.
bool ActualizaJuegoCaracteres(QSqlDatabase db, QString* error);
// The same, stopping after step `ultimoPaso` (1 or 2): what a program killed between two steps
// leaves behind, for the tests of the next opening.
bool ActualizaJuegoCaracteres(QSqlDatabase db, QString* error, int ultimoPaso);

// True when some text column of a table of `db` is still not WIN1252 (for tests and logs).
bool QuedaPorActualizar(QSqlDatabase db, QString* error = nullptr);

} // namespace store
