/*
 * Sets a file dialog to Qt's own form in Spanish and lays a proxy over its file model that
 * rewrites the displayed text of two columns.
 */
#include "widgets/DialogoFicheros.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QCoreApplication>

namespace {

// The columns of Qt's file system model: name, size, type, date modified.
constexpr int kColumnaTipo = 2;
constexpr int kColumnaFecha = 3;

class FicherosEnEspanol : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol == Qt::DisplayRole && ficheros && indice.isValid()) {
            // The file system model understands only its own indexes, so the proxy's index is
            // mapped before asking for the date or the kind.
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == kColumnaFecha)
                return ficheros->lastModified(origen).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            if (indice.column() == kColumnaTipo && ficheros->isDir(origen))
                return QCoreApplication::translate("DialogoFicheros", "Carpeta");
        }
        // Other roles and columns keep the model's own data.
        return QIdentityProxyModel::data(indice, rol);
    }
};

} // namespace

void PreparaDialogoFicheros(QFileDialog& dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    // The dialog is the proxy's parent and so destroys it; setProxyModel() does not take
    // ownership.
    dialogo.setProxyModel(new FicherosEnEspanol(&dialogo));
}
