#pragma once

#include <QDialog>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QSpinBox;

// The program's own PDF viewer: shows the user manual and the documents the program makes (the
// act of the draw) without depending on a viewer installed on the desktop, and prints them.
// Its bar pages through (first, previous, a page number, next, last) and zooms (whole page,
// page width, 100 %, smaller, larger); it opens fitting the width. Not modal: the clerk reads it
// beside the main window.
class VisorPdf : public QDialog
{
    Q_OBJECT
public:
    explicit VisorPdf(QWidget* parent = nullptr);
    ~VisorPdf() override;

    // Opens a file; false when it cannot be read as a PDF (the viewer stays empty).
    bool abre(const QString& ruta);
    int paginas() const;

    // The page shown (1-based) and a jump to page n (kept within the document).
    int paginaActual() const;
    void irAPagina(int n);
    // The zoom as a factor (1.0 = 100 %); setting it leaves the fitting modes.
    double zoom() const;
    void ponZoom(double factor);

    // The "Imprimir" button: the print dialog, then the chosen pages to the printer.
    void btImprimirClick();
    // Prints pages desde..hasta (1-based, both included) on `impresora`, each scaled to fit
    // its printable area at the printer's resolution. Returns the pages printed; -1 when the
    // printer cannot be started.
    int imprime(QPrinter& impresora, int desde, int hasta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void actualizaPagina();

    QPdfDocument* m_documento;
    QPdfView* m_vista;
    QSpinBox* m_pagina;
    QLabel* m_dePaginas;
    QLabel* m_lbZoom;
};
