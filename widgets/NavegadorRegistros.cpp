/*
 * Builds a row of six small buttons and turns each click into the signal pideMovimiento. The
 * constructor walks the caller's object names in step with two static tables, one with texts and
 * moves and one with accessible names, so a button's position must be the same in all three. No
 * record position is kept here: whoever receives the signal works out the target row.
 */
#include "widgets/NavegadorRegistros.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>

NavegadorRegistros::NavegadorRegistros(const Nombres& nombres, QWidget* parent) : QWidget(parent)
{
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(1);
    struct Boton
    {
        const char* texto;
        const char* pista;
        int paso;
        // Tells the two steps of -1 apart: {-1, false} is one row back, {-1, true} is the last
        // row.
        bool absoluto;
    };
    // clang-format off
    static const Boton botones[] = {
        {"|<", QT_TRANSLATE_NOOP("NavegadorRegistros", "Ir al primer registro"), 0, true},
        {"<<", QT_TRANSLATE_NOOP("NavegadorRegistros", "Retroceder 10 registrtos"), -10, false},
        {"<", QT_TRANSLATE_NOOP("NavegadorRegistros", "Registro previo"), -1, false},
        {">", QT_TRANSLATE_NOOP("NavegadorRegistros", "Registro siguiente"), 1, false},
        {">>", QT_TRANSLATE_NOOP("NavegadorRegistros", "Avanzar 10 registros"), 10, false},
        {">|", QT_TRANSLATE_NOOP("NavegadorRegistros", "Ir al último registro"), -1, true},
    };
    static const char* const kNombresAccesibles[] = {
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Primer registro"),
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Retroceder 10 registros"),
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Registro anterior"),
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Registro siguiente"),
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Avanzar 10 registros"),
        QT_TRANSLATE_NOOP("NavegadorRegistros", "Último registro")};
    // clang-format on
    for (int i = 0; i < int(nombres.size()); ++i) {
        const Boton& b = botones[i];
        auto* boton = new QToolButton(this);
        boton->setObjectName(QString::fromLatin1(nombres[i]));
        boton->setText(QString::fromLatin1(b.texto));
        // The tables only mark their strings for translation. The lookup happens here, once per
        // button, so a later change of language does not alter existing buttons.
        boton->setToolTip(QCoreApplication::translate("NavegadorRegistros", b.pista));
        // A screen reader says what the button does, not its arrows ("menor que menor que").
        boton->setAccessibleName(
            QCoreApplication::translate("NavegadorRegistros", kNombresAccesibles[i]));
        const int paso = b.paso;
        const bool absoluto = b.absoluto;
        connect(boton, &QToolButton::clicked, this,
                [this, paso, absoluto] { emit pideMovimiento(paso, absoluto); });
        fila->addWidget(boton);
    }
}

void NavegadorRegistros::ocupaAnchoLibre()
{
    // The cast relies on the constructor having installed a QHBoxLayout. The stretch lands after
    // the buttons already added.
    static_cast<QHBoxLayout*>(layout())->addStretch();
}
