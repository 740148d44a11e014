#pragma once

#include <QMap>
#include <QStringList>

class QWidget;

// The Alt letters of a window as the clerk sees them: the letter after "&" in the texts of its
// buttons, labels with a buddy, tab titles and group boxes that are not hidden, each with the
// texts that use it.
// A letter used by two controls of one window takes the clerk to one of them only.
QMap<QChar, QStringList> TeclasAlt(const QWidget* ventana);

// The letters of TeclasAlt that more than one control uses, with their texts, for a message.
QStringList TeclasAltRepetidas(const QWidget* ventana);
