#pragma once

#include <QDialog>

class QPdfDocument;
class QPdfView;

// The program's own PDF viewer: shows the user manual (and any PDF the program makes) without
// depending on a viewer installed on the desktop. Page through with the scroll bar or the
// keys; zoom fits the width. Not modal: the clerk reads it beside the main window.
class VisorPdf : public QDialog
{
    Q_OBJECT
public:
    explicit VisorPdf(QWidget* parent = nullptr);

    // Opens a file; false when it cannot be read as a PDF (the viewer stays empty).
    bool abre(const QString& ruta);
    int paginas() const;

private:
    QPdfDocument* m_documento;
    QPdfView* m_vista;
};
