#include "widgets/ServicioMensajesQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void ServicioMensajesQt::mostrar(Mensajes::Icono icono, const QString& titulo,
                                 const QString& texto)
{
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icono) {
    case Mensajes::Icono::Aviso: i = QMessageBox::Warning; break;
    case Mensajes::Icono::Error: i = QMessageBox::Critical; break;
    case Mensajes::Icono::Informacion: i = QMessageBox::Information; break;
    case Mensajes::Icono::Pregunta: i = QMessageBox::Question; break;
    case Mensajes::Icono::Ninguno: break;
    }
    QMessageBox box(i, titulo, Mensajes::conSaltos(texto), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool ServicioMensajesQt::preguntar(const QString& titulo, const QString& texto, bool defaultNo)
{
    QMessageBox box(QMessageBox::Question, titulo, Mensajes::conSaltos(texto),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sí"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
