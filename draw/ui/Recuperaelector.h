#pragma once

#include "draw/ui/RejillaResultados.h"

// " Recuperar electores en su estado original": the rows RESULTBCK keeps for the current
// member's station and kind of post; choosing one puts that elector back into the member's
// post of the main draw.
class TVRecuperarElector : public DialogoListaElectores
{
    Q_OBJECT
public:
    // `principal` is the row of the main draw whose post is to be filled.
    explicit TVRecuperarElector(const QSqlRecord& principal, QWidget* parent = nullptr);

protected:
    void elige() override;

private:
    void FormCreate();
};

namespace recuperacion {
// The warning shown before the recovery dialog opens.
void AvisoRecuperacion();
} // namespace recuperacion
