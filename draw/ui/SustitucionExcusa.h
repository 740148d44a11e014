#pragma once

#include "draw/ui/Sustituciones.h"

// The substitution dialog of the results page, opened for a member whose excuse the board
// accepted: the same list and the same choice, and the transfer recorded as that excuse's
// substitution, in the same transaction.
class SustitucionExcusa : public TVSustituciones
{
    Q_OBJECT
public:
    explicit SustitucionExcusa(const QSqlRecord& principal, QWidget* parent = nullptr);

protected:
    void elige() override;
};
