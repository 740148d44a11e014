#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

// "Asistente MS-Word": opens Writer on a new template (a copy of "Plantilla" under a name the
// clerk gives) or on an existing one of the template folder WTextos, with the list of merge
// fields open beside it to copy fields from.
class TVAsisWord : public QDialog
{
    Q_OBJECT
public:
    explicit TVAsisWord(const QString& carpeta, QWidget* parent = nullptr);

    int paginaActual() const;

public slots:
    void btSiguienteClick();
    void btPrevioClick();
    void btTerminarClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void muestraPagina(int pagina);
    void llenaLista();
    bool creaDocumento();
    bool abreDocumento();

    QString m_carpeta;
    QStackedWidget* m_paginas = nullptr;
    QLabel* m_lbPagina = nullptr;
    QButtonGroup* m_rbOpcion = nullptr;
    QLineEdit* m_cDocumento = nullptr;
    QListWidget* m_lbDocumentos = nullptr;
    QPushButton* m_btPrevio = nullptr;
    QPushButton* m_btSiguiente = nullptr;
    QPushButton* m_btTerminar = nullptr;
    QPushButton* m_btCancelar = nullptr;
};
