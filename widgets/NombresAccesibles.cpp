#include "widgets/NombresAccesibles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

QString sinAceleradores(QString t)
{
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t.simplified();
}

// The text of a label that names the control (its buddy), if any.
QString etiquetaDe(QWidget* control, QWidget* raiz)
{
    for (QLabel* l : raiz->findChildren<QLabel*>())
        if (l->buddy() == control)
            return sinAceleradores(l->text());
    return {};
}

// The nearest page title above the control: the first label named lbTitulo… among its
// ancestors' children.
QString tituloDePagina(QWidget* control)
{
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        for (QLabel* l : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->objectName().startsWith(QLatin1String("lbTitulo")) && !l->text().isEmpty())
                return sinAceleradores(l->text());
    return {};
}

bool sinTextoLegible(const QAbstractButton* b)
{
    static const QRegularExpression letra(QStringLiteral("\\p{L}"));
    return !letra.match(b->text()).hasMatch();
}

} // namespace

void NombraControles(QWidget* raiz)
{
    for (QAbstractItemView* v : raiz->findChildren<QAbstractItemView*>()) {
        if (!v->accessibleName().isEmpty())
            continue;
        QString nombre = etiquetaDe(v, raiz);
        if (nombre.isEmpty())
            nombre = sinAceleradores(v->toolTip());
        if (nombre.isEmpty())
            nombre = tituloDePagina(v);
        // A view inside another (the frozen columns of a grid) is part of it.
        if (nombre.isEmpty() && v->parentWidget())
            if (auto* madre = qobject_cast<QAbstractItemView*>(v->parentWidget()))
                nombre = madre->accessibleName();
        if (nombre.isEmpty())
            nombre = v->objectName();
        v->setAccessibleName(nombre);
    }
    for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
        if (!b->accessibleName().isEmpty() || !sinTextoLegible(b))
            continue;
        const QString pista = sinAceleradores(b->toolTip());
        if (!pista.isEmpty())
            b->setAccessibleName(pista);
    }
}
