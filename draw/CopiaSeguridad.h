#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The backup copy of the database files that a draw run leaves in a folder of its own.
//
// A city's database is a gigabyte, and writing a gigabyte to disk takes this kind of machine
// about as long as the whole draw. So the copy can be started ahead (adelanta()), in a thread of
// its own, while the run works: each file is copied under a hidden temporary name in its own
// folder, its writeback started as it goes, its disk requests in the idle class so that the
// run's own writes go first. When the run has ended and the database is closed, termina()
// stops the copy ahead where it is, copies the rest, compares what was copied ahead with the
// file as it now is, rewrites the blocks that differ
// (those the run changed, or that were being written while they were copied), adds what the
// file grew, flushes the copy to disk and only then moves it into the backup folder, whose entry
// is flushed too. So the backup is always the database byte for byte as it was when termina()
// ran, and either every file is in the folder, complete and on disk, or none is.
//
// Without adelanta(), termina() copies the whole files then. The copy ahead is skipped when the
// disk lacks room for the copy and a margin for the run, so that it can never take the space
// the run itself needs; it gives its space back at once if a write fails.
//
// The hidden names are ".<name>.<process id>.<unique id>.copia": a copy whose process was killed
// leaves its file, which store::QuitaRestosCreacion removes at the next start.
class CopiaSeguridad
{
public:
    // The files of `carpeta` whose names match `mascara` (e.g. "MESAS.*DB").
    CopiaSeguridad(const QString& carpeta, const QString& mascara);
    // Gives up: waits for the thread and removes every temporary file.
    ~CopiaSeguridad();
    CopiaSeguridad(const CopiaSeguridad&) = delete;
    CopiaSeguridad& operator=(const CopiaSeguridad&) = delete;

    // Starts the copy ahead. Returns false when it was not started (no room on the disk, no
    // file, or a temporary file could not be made); termina() then copies everything.
    bool adelanta();

    // Waits until the copy ahead has been through every file.
    void esperaAdelanto();

    // Asked between two stretches of termina()'s copy: true stops it, as a failure that
    // leaves nothing (the program was asked to end).
    void setInterrupcion(std::function<bool()> interrumpir);

    // Puts a complete copy of every matching file into the existing folder `destino`. False,
    // with no file of the copy left anywhere, when any of it fails; *error says why.
    bool termina(const QString& destino, QString* error = nullptr);

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};
