#include "widgets/NavegadorRegistros.h"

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
        bool absoluto;
    };
    // clang-format off
    static const Boton botones[] = {
        {"|<", "Ir al primer registro", 0, true},
        {"<<", "Retroceder 10 registrtos", -10, false},
        {"<", "Registro previo", -1, false},
        {">", "Registro siguiente", 1, false},
        {">>", "Avanzar 10 registros", 10, false},
        {">|", "Ir al último registro", -1, true},
    };
    static const char* const kNombresAccesibles[] = {
        "Primer registro",  "Retroceder 10 registros", "Registro anterior",
        "Registro siguiente", "Avanzar 10 registros",  "Último registro"};
    // clang-format on
    for (int i = 0; i < int(nombres.size()); ++i) {
        const Boton& b = botones[i];
        auto* boton = new QToolButton(this);
        boton->setObjectName(QString::fromLatin1(nombres[i]));
        boton->setText(QString::fromLatin1(b.texto));
        boton->setToolTip(QString::fromUtf8(b.pista));
        // A screen reader says what the button does, not its arrows ("menor que menor que").
        boton->setAccessibleName(QString::fromUtf8(kNombresAccesibles[i]));
        const int paso = b.paso;
        const bool absoluto = b.absoluto;
        connect(boton, &QToolButton::clicked, this,
                [this, paso, absoluto] { emit pideMovimiento(paso, absoluto); });
        fila->addWidget(boton);
    }
}

void NavegadorRegistros::ocupaAnchoLibre()
{
    static_cast<QHBoxLayout*>(layout())->addStretch();
}
