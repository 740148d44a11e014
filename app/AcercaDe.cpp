/*
 * Shows the program's name, title, version and running environment in a box with a single button
 * that closes it. The two static functions build their texts without an instance, which lets the
 * access dialog show the same version line; the constructor joins both with the database path and
 * the system data.
 */
#include "app/AcercaDe.h"

#include "store/Conexion.h"
#include "util/Equipo.h"
#include "util/Mensajes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QCoreApplication>

TVAcercaDe::TVAcercaDe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVAcercaDe"));
    setWindowTitle(QCoreApplication::translate("AcercaDe", "Acerca de ..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* nombre = new QLabel(QStringLiteral("Quorvel"));
    QFont f = nombre->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    nombre->setFont(f);
    auto* titulo = new QLabel(Mensajes::tituloAplicacion());
    titulo->setWordWrap(true);
    const store::ConfigConexion& cfg = store::configActual();
    // All five values go in through one arg call, which replaces the markers in a single pass: a
    // database path that happens to contain "%4" is shown as it is and does not take the system's
    // name. An empty path shows "-".
    auto* detalle = new QLabel(
        QCoreApplication::translate("AcercaDe", "%1\n%2\n\nBase de datos: %3\nSistema: %4\nQt %5")
            .arg(version(), infoEjecutable(QStringLiteral("FIREBIRD")),
                 cfg.baseDatos.isEmpty() ? QStringLiteral("-") : cfg.baseDatos,
                 QSysInfo::prettyProductName(), QString::fromLatin1(qVersion())));
    detalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok);
    botones->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("AcercaDe", "&Aceptar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 20, 24, 16);
    v->addWidget(nombre);
    v->addWidget(titulo);
    v->addSpacing(8);
    v->addWidget(detalle);
    v->addSpacing(8);
    v->addWidget(botones);
    setMinimumWidth(460);
}

QString TVAcercaDe::infoEjecutable(const QString& driverName)
{
    const bool servidor = store::configActual().servidor;
    // The first arg uses up %1, so the second call fills the lowest markers left, %2 with the
    // driver and %3 with the mode.
    return QCoreApplication::translate("AcercaDe", "Quorvel %1 bits - BD %2 (%3)")
        .arg(QSysInfo::WordSize)
        .arg(driverName, servidor ? QStringLiteral("servidor") : QStringLiteral("embebida"));
}

QString TVAcercaDe::version()
{
    return QCoreApplication::translate("AcercaDe", "Quorvel - Versión ") + equipo::numeroVersion();
}
