#pragma once

#include <QMainWindow>

// The main window: the wizard of the draw and the list-exposition workflow.
class TVMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TVMain(const QString& carpeta, QWidget* parent = nullptr);

    QString carpeta() const { return m_carpeta; }

private:
    QString m_carpeta;
};
