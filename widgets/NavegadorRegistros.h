#pragma once

#include <QWidget>

#include <array>

// The record navigator above a grid: first, back 10, previous, next, forward 10, last. It only
// asks for the move; each grid decides what its current row becomes.
class NavegadorRegistros : public QWidget
{
    Q_OBJECT
public:
    // objectNames of the six buttons, in the order above.
    using Nombres = std::array<const char*, 6>;

    explicit NavegadorRegistros(const Nombres& nombres, QWidget* parent = nullptr);

    // Lets the navigator take the spare width of its row; its buttons stay on the left.
    void ocupaAnchoLibre();

signals:
    // `absoluto`: to the first row when `desplazamiento` >= 0, to the last one when negative;
    // otherwise `desplazamiento` rows from the current one.
    void pideMovimiento(int desplazamiento, bool absoluto);
};
