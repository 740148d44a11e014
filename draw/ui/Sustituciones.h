#pragma once

#include "draw/ui/RejillaResultados.h"

// " Trasladar elector": the reserve-draw electors of the current member's station and kind of
// post, with the natural replacement marked and made current; choosing one moves it into the
// member's post in the main draw.
class TVSustituciones : public DialogoListaElectores
{
    Q_OBJECT
public:
    // `principal` is the row of the main draw to replace.
    explicit TVSustituciones(const QSqlRecord& principal, QWidget* parent = nullptr);

    // Row of the proposed replacement, or -1 when it is no longer available.
    int filaPropuesta() const { return m_propuesta; }

protected:
    void elige() override;
    // When the clerk stands on another row than the proposed (green) one while that one is
    // still free, asks whether to take it all the same. False: the clerk answered No.
    bool confirmaOtroQueElPropuesto();

private:
    void FormCreate();
    int m_propuesta = -1;
};

namespace sustitucion {
// The check before the substitution dialog opens: false, after telling the clerk, when there
// is no reserve draw to take electors from (NumSorteosAuxiliares()).
bool PuedeSustituir();
} // namespace sustitucion
