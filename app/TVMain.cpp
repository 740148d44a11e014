#include "app/TVMain.h"

#include <QLabel>

TVMain::TVMain(const QString& carpeta, QWidget* parent) : QMainWindow(parent), m_carpeta(carpeta)
{
    setObjectName(QStringLiteral("TVMain"));
    setWindowTitle(QStringLiteral(" Elección miembros de mesas y exposición de listas electorales"));
    setFixedSize(1288, 780);
    auto* l = new QLabel(QStringLiteral("Asistente paso a paso para la ELECCIÓN DE MIEMBROS DE MESAS"), this);
    l->setAlignment(Qt::AlignCenter);
    setCentralWidget(l);
}
