#pragma once

class QFileDialog;

// Makes a file dialog of the program speak Spanish in full, whatever the desktop's language:
// Qt's own dialog (the one its Spanish translation covers), with the modification dates of its
// detail view as dd/mm/aaaa hh:mm and folders called "Carpeta" (Qt writes both in the
// desktop's language, not in the program's).
void PreparaDialogoFicheros(QFileDialog& dialogo);
