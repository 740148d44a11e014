#include "census/ui/PaginaMesas.h"

#include "census/Mesas.h"
#include "widgets/Dialogos.h"
#include "widgets/TablaColumnasFijas.h"
#include "store/Conexion.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// MESAS in key order, with the grid's titles and alignment.
class ModeloMesas : public QSqlTableModel
{
public:
    ModeloMesas(QObject* padre, const QSqlDatabase& db) : QSqlTableModel(padre, db) {}

    QVariant data(const QModelIndex& i, int role) const override
    {
        // Column 7 is right-aligned and the others centred, whatever the base class would answer;
        // the remaining roles pass through.
        if (role == Qt::TextAlignmentRole)
            return i.column() == 7 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignCenter);
        return QSqlTableModel::data(i, role);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // The bounds test keeps a column beyond the list of titles from reading past its end; it
        // gets the base class heading. A title such as "A~B" is drawn on two lines.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 &&
            s < int(census::kColumnasMesas.size()))
            return QString::fromUtf8(census::kColumnasMesas[size_t(s)].titulo)
                .replace(QLatin1Char('~'), QLatin1Char('\n'));
        return QSqlTableModel::headerData(s, o, role);
    }

    // The row as read from MESAS, without the edits waiting in the cache.
    QSqlRecord almacenada(int fila) const { return QSqlQueryModel::record(fila); }

protected:
    // This replaces the clause built from setSort(), so each select() gives the same order and
    // sorting through the model has no effect.
    QString orderByClause() const override { return QStringLiteral("ORDER BY DT, SEC, MESA"); }
};

// Station values from the census may end in blanks ("046 " for a section without subsection
// letter) that a masked field cannot show; an untouched field must not count as a change nor
// rewrite the key without its blank.
QString sinBlancosFinales(QString t)
{
    // Only spaces at the end go: " 4 " becomes " 4". A text of nothing but spaces ends empty,
    // which stops the loop.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Stands between the mapper and the model. A submit() passes the mapped boxes through
// setModelData, including those the clerk has not touched; without the comparison they would be
// written too, and a mere change of row could mark the station as modified.
class DelegadoMapeo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* caja = qobject_cast<QLineEdit*>(editor);
        if (!caja)
            return QStyledItemDelegate::setModelData(editor, model, index);
        if (sinBlancosFinales(caja->text()) == sinBlancosFinales(model->data(index).toString()))
            return;
        model->setData(index, caja->text());
    }
};

// Count fields: the range each one accepts.
struct Rango
{
    // Both ends are accepted values.
    int minimo;
    int maximo;
};

} // namespace

PaginaMesas::PaginaMesas(QWidget* parent)
    : QWidget(parent), m_modelo(nullptr), m_mapeo(new QDataWidgetMapper(this))
{
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(
        QCoreApplication::translate(
            "PaginaMesas", "Antes de continuar, compruebe que las mesas obtenidas en la carga del "
                           "fichero de su municipio sean las correctas."),
        this));

    auto* rejilla = new QGridLayout;
    struct Def
    {
        const char* nombre;
        const char* etiqueta;
        int columna;
    };
    static const Def defs[] = {
        {"cDT", "DISTRITO", 0},
        {"cSEC", "SECCION", 1},
        {"cMesa", "MESA", 2},
        {"cPresi", "Nº PRESIDENTES", 3},
        {"cPresi_S", "Nº SUPLENTES POR PRESIDENTE", 4},
        {"cVocal", "Nº VOCALES", 5},
        {"cVocal_S", "Nº SUPLENTES POR VOCAL", 6},
    };
    int i = 0;
    for (const Def& d : defs) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), this), (i / 4) * 2, i % 4);
        QLineEdit* c = campo(d.nombre, d.columna);
        c->setProperty("etiqueta", QString::fromUtf8(d.etiqueta));
        rejilla->addWidget(c, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    principal->addLayout(rejilla);

    auto* botones = new QHBoxLayout;
    m_btGuardar = new QPushButton(QCoreApplication::translate("PaginaMesas", "&Guardar"), this);
    m_btGuardar->setObjectName(QStringLiteral("btGuardar"));
    m_btGuardar->setToolTip(QCoreApplication::translate("PaginaMesas", "Guardar modificaciones"));
    m_btExportar =
        new QPushButton(QCoreApplication::translate("PaginaMesas", "E&xportar a excel"), this);
    m_btExportar->setObjectName(QStringLiteral("btExportarExcel_mesas"));
    m_lbMesas = new QLabel(QCoreApplication::translate("PaginaMesas", "0 MESAS"), this);
    m_lbMesas->setObjectName(QStringLiteral("lbMesas"));
    botones->addWidget(m_btGuardar);
    botones->addWidget(m_btExportar);
    botones->addStretch();
    botones->addWidget(m_lbMesas);
    principal->addLayout(botones);

    m_dgMesas = new TablaColumnasFijas(this);
    m_dgMesas->setAccessibleName(QCoreApplication::translate("PaginaMesas", "Mesas electorales"));
    m_dgMesas->setObjectName(QStringLiteral("dgMesas"));
    m_dgMesas->horizontalHeader()->setStretchLastSection(true);
    principal->addWidget(m_dgMesas, 1);
    m_mapeo->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_mapeo->setItemDelegate(new DelegadoMapeo(m_mapeo));

    connect(m_btGuardar, &QPushButton::clicked, this, &PaginaMesas::btGuardarClick);
    connect(m_btExportar, &QPushButton::clicked, this, &PaginaMesas::btExportarExcel_mesasClick);
    recarga();
}

void PaginaMesas::instalaModelo()
{
    // A fresh model on every reload: the connection DBMESAS may have been closed and opened
    // again since (the draw does it to copy the database), and a model keeps the old handle.
    auto* nuevo = new ModeloMesas(this, store::DBMESAS());
    nuevo->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_dgMesas->setModel(nuevo);
    // Changing the model clears the mappings of the mapper, so the boxes are mapped again just
    // below.
    m_mapeo->setModel(nuevo);
    for (QLineEdit* c : std::as_const(m_campos))
        m_mapeo->addMapping(c, c->property("columna").toInt());
    // setModel gave the grid a new selection model, so this connection has to be made again for
    // each new model.
    connect(m_dgMesas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                // The entry of the station left behind stays in the cache until it is saved
                // or discarded, as it does when the clerk leaves the page.
                if (anterior.isValid())
                    m_mapeo->submit();
                // Fills the boxes from the new row. The submit above must come first, or what was
                // typed would be overwritten here.
                m_mapeo->setCurrentIndex(actual.row());
            });
    // The old model is released only after the grid and the mapper have moved to the new one. On
    // the first call there is none.
    if (m_modelo)
        m_modelo->deleteLater();
    m_modelo = nuevo;
}

QLineEdit* PaginaMesas::campo(const char* nombre, int columna)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nombre));
    // This number leads from a box to its value in the model, for the mapping, eventFilter and
    // hayCambios.
    c->setProperty("columna", columna);
    switch (columna) {
    case 0:
        c->setInputMask(QStringLiteral("99"));
        break;
    case 1:
        // Three digits and one more character, which is turned into upper case: "046b" becomes
        // "046B".
        c->setInputMask(QStringLiteral("999>X"));
        break;
    case 2:
        c->setInputMask(QStringLiteral(">X"));
        break;
    default: {
        // Digits only while typing; the range is checked when the field is left.
        c->setValidator(new QIntValidator(0, 999, c));
        // Columns 3 and 5 need at least 1, while 4 and 6 may be 0. The validator alone would let a
        // 0 or an empty box stand in all four.
        const Rango r = columna == 3 || columna == 5 ? Rango{1, 999} : Rango{0, 999};
        c->setProperty("minimo", r.minimo);
        c->setProperty("maximo", r.maximo);
        c->installEventFilter(this);
        break;
    }
    }
    m_campos << c;
    return c;
}

bool PaginaMesas::compruebaRango(QLineEdit* caja)
{
    // The three key boxes carry no range and pass.
    if (!caja->property("minimo").isValid())
        return true;
    bool ok = false;
    // An empty box fails, as toInt() leaves ok false. "0" fails in column 3 and passes in column
    // 4.
    const int v = caja->text().toInt(&ok);
    return ok && v >= caja->property("minimo").toInt() && v <= caja->property("maximo").toInt();
}

bool PaginaMesas::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && evento->type() == QEvent::FocusOut && !compruebaRango(caja)) {
        // A count out of its range is refused: the field gets back the station's value and
        // the focus, so the wrong number never reaches the station.
        QApplication::beep();
        // The value comes from the model, cache included, so an entry submitted earlier but not
        // yet saved is what returns, not the figure in the database.
        const QModelIndex i =
            m_modelo->index(m_mapeo->currentIndex(), caja->property("columna").toInt());
        caja->setText(m_modelo->data(i).toString());
        caja->setFocus();
    }
    return QWidget::eventFilter(objeto, evento);
}

void PaginaMesas::recarga()
{
    // Entries not yet saved are lost with the old model.
    instalaModelo();
    m_modelo->setTable(QStringLiteral("MESAS"));
    m_modelo->select();
    // With a driver that cannot report the size of a result, rows arrive in batches and rowCount()
    // would stop at the first one.
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    for (int c = 0; c < int(census::kColumnasMesas.size()); ++c)
        m_dgMesas->setAnchoEnCaracteres(c, census::kColumnasMesas[size_t(c)].ancho);
    m_dgMesas->setColumnasFijas(3);
    // Eight columns fit the window: each as wide as its widest title or figure, the last one
    // taking the room left, so the right-aligned counts are never pushed out of sight.
    m_dgMesas->ajustaAnchosAlContenido(true, false);
    if (m_modelo->rowCount() > 0)
        m_dgMesas->setCurrentIndex(m_modelo->index(0, 0));
    m_mapeo->setCurrentIndex(m_modelo->rowCount() > 0 ? 0 : -1);
    // Without a row the mapper loads nothing, and the boxes would keep their former text.
    if (m_modelo->rowCount() == 0)
        for (QLineEdit* c : std::as_const(m_campos))
            c->clear();
    refrescaContador();
}

void PaginaMesas::refrescaContador()
{
    const int n = census::CuentaMesas();
    m_btGuardar->setEnabled(n > 0);
    m_lbMesas->setText(QString::number(qMax(n, 0)) +
                       QCoreApplication::translate("PaginaMesas", " MESAS"));
}

bool PaginaMesas::hayCambios() const
{
    // The cache holds the stations left behind with changes. The boxes of the current one are
    // compared separately below, because their text reaches the cache only on submit().
    if (m_modelo->isDirty())
        return true;
    const int fila = m_mapeo->currentIndex();
    if (fila < 0)
        return false;
    for (QLineEdit* c : m_campos) {
        const QVariant v = m_modelo->data(m_modelo->index(fila, c->property("columna").toInt()));
        if (sinBlancosFinales(c->text()) != sinBlancosFinales(v.toString()))
            return true;
    }
    return false;
}

bool PaginaMesas::guardaCambios()
{
    for (QLineEdit* c : std::as_const(m_campos))
        if (!compruebaRango(c)) {
            Mensajes::error(
                QCoreApplication::translate("PaginaMesas", "Guardar cambios"),
                QCoreApplication::translate("PaginaMesas", "El valor de %1 está fuera de su rango.")
                    .arg(c->property("etiqueta").toString()));
            return false;
        }
    const int fila = m_mapeo->currentIndex();
    m_mapeo->submit();
    // The stations edited (the current one and any left behind with edits), each with the key
    // it is stored under. The model only collects the edits: the rows are written by
    // GuardaMesas in a transaction of its own, never by the model's own statements, which keep
    // a transaction's handle after its commit and fail on the next save.
    const auto* modelo = static_cast<const ModeloMesas*>(m_modelo);
    QList<census::CambioMesa> cambios;
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        bool editada = false;
        for (int c = 0; c < 7 && !editada; ++c)
            editada = m_modelo->isDirty(m_modelo->index(r, c));
        if (!editada)
            continue;
        const QSqlRecord antes = modelo->almacenada(r);
        const auto valor = [&](int c) { return m_modelo->data(m_modelo->index(r, c)); };
        census::CambioMesa m;
        m.dt = antes.value(0).toString();
        m.sec = antes.value(1).toString();
        m.mesa = antes.value(2).toString();
        m.nuevoDt = valor(0).toString();
        m.nuevoSec = valor(1).toString();
        m.nuevoMesa = valor(2).toString();
        m.presi = valor(3).toInt();
        m.presiS = valor(4).toInt();
        m.vocal = valor(5).toInt();
        m.vocalS = valor(6).toInt();
        cambios << m;
    }
    // Counts beyond the usual ones are more often a slip of the keyboard than a station of
    // the office's: asked before they are stored, No keeps the clerk on the edit.
    QStringList inusuales;
    for (const census::CambioMesa& m : std::as_const(cambios)) {
        const QStringList l = census::CuentasInusuales(m);
        if (!l.isEmpty())
            inusuales << QCoreApplication::translate("PaginaMesas", "- Mesa %1-%2-%3: %4")
                             .arg(m.nuevoDt.trimmed(), m.nuevoSec.trimmed(), m.nuevoMesa.trimmed(),
                                  l.join(QStringLiteral(", ")));
    }
    if (!inusuales.isEmpty() &&
        !Mensajes::pregunta(
            QCoreApplication::translate("PaginaMesas", "Guardar cambios"),
            QCoreApplication::translate("PaginaMesas",
                                        "Los números de miembros no son los habituales (cada "
                                        "mesa tiene un presidente y dos vocales, cada uno con "
                                        "dos suplentes):\r\r") +
                inusuales.join(QLatin1Char('\r')) +
                QCoreApplication::translate("PaginaMesas", "\r\r¿ Desea guardarlos así ?"),
            true))
        return false;
    QString error;
    const bool ok = census::GuardaMesas(cambios, &error);
    // Saved or not, the grid and the fields show what MESAS holds now: after a failure the
    // clerk sees the stored values, never the refused ones.
    releeMesas(fila);
    if (!ok) {
        Mensajes::error(QCoreApplication::translate("PaginaMesas", "Guardar cambios"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "PaginaMesas", "No se han podido guardar los cambios de la mesa."),
                            error));
        return false;
    }
    emit hecho(QCoreApplication::translate("PaginaMesas", "Cambios de la mesa guardados."));
    return true;
}

void PaginaMesas::releeMesas(int fila)
{
    m_modelo->revertAll();
    m_modelo->select();
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    m_dgMesas->ajustaAnchosAlContenido(true, false);
    if (fila >= 0 && fila < m_modelo->rowCount()) {
        m_dgMesas->setCurrentIndex(m_modelo->index(fila, 0));
        m_mapeo->setCurrentIndex(fila);
    } else {
        m_mapeo->setCurrentIndex(m_modelo->rowCount() > 0 ? 0 : -1);
    }
    refrescaContador();
}

void PaginaMesas::descartaCambios()
{
    const int fila = m_mapeo->currentIndex();
    // Drops the cached entries of every station, not just the current one.
    m_modelo->revertAll();
    m_mapeo->setCurrentIndex(fila);
    // Discards what was typed but never submitted, which revertAll() cannot see.
    m_mapeo->revert();
}

bool PaginaMesas::confirmaCambiosAlSalir()
{
    if (!hayCambios())
        return true;
    if (Mensajes::pregunta(QCoreApplication::translate("PaginaMesas", "Guardar cambios"),
                           QCoreApplication::translate(
                               "PaginaMesas", "LA MESA HA SIDO MODIFICADA. ¿ Desea guardar los "
                                              "cambios ?"),
                           true))
        return guardaCambios();
    descartaCambios();
    return true;
}

void PaginaMesas::btGuardarClick()
{
    guardaCambios();
}

QString PaginaMesas::exportaMesas(bool abrir)
{
    const QString ruta = census::RutaExportacionMesas(store::configActual().carpeta);
    QString error;
    if (!census::ExportaMesas(ruta, &error)) {
        Mensajes::error(QCoreApplication::translate("PaginaMesas", "E&xportar a excel"),
                        Mensajes::textoErrorAlmacen(
                            QCoreApplication::translate(
                                "PaginaMesas", "No se ha podido exportar la lista de mesas."),
                            error));
        return {};
    }
    emit hecho(QCoreApplication::translate("PaginaMesas", "Lista de mesas exportada a %1")
                   .arg(QDir::toNativeSeparators(ruta)));
    if (abrir)
        dialogos::abre(ruta);
    return ruta;
}

void PaginaMesas::btExportarExcel_mesasClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_btExportar->setEnabled(false);
    // A failed export returns normally too, so the button and the cursor are restored in both
    // cases.
    exportaMesas(true);
    m_btExportar->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
