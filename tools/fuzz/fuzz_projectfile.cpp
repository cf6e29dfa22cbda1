// libFuzzer target for the project file reader: whatever the bytes, reading must neither
// crash, hang, leak nor allocate beyond what the file holds; a file that is accepted must
// open in full and write back into a file that is accepted again.
// Built and run by scripts/fuzz-projectfile. With VELMORANTE_FUZZ_SEEDS set to a folder, the
// program only writes the byte-built fixtures of every format there, as seed corpus.

#include "base/projectparams.h"
#include "document/projectfile.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "projectfilefixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {
void writeSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    for (int minor = 0; minor <= 4; ++minor) {
        QFile seed(QDir(folder).filePath(QStringLiteral("format-0.%1.vtd").arg(minor)));
        if (!seed.open(QIODevice::WriteOnly) || seed.write(fixtures::file(minor)) < 0)
            std::abort();
    }
}

// The threading tables take a while to build: one document per role for the whole run,
// reset before every input as the open command finds it.
ProjectParams &document(int role)
{
    static ProjectParams *documents[2] = {new ProjectParams(), new ProjectParams()};
    documents[role]->resetParams();
    return *documents[role];
}

// Reads bytes as the open command does; false when the file is refused.
bool openAndWrite(const QByteArray &bytes, ProjectParams &params, QByteArray *written)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    if (ProjectFile::readParams(&in, params).failed())
        return false;
    BandModel band(&params);
    MovesModel moves(&params);
    ThreadingModel threading(&params);
    // The whole file was checked before the parameters changed: the rest cannot fail.
    if (ProjectFile::readModels(&in, params, band, moves, threading).failed())
        std::abort();
    band.refresh(params.fileVersionMinor < 4);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (ProjectFile::write(&out, params, band, moves, threading).failed())
        std::abort();
    *written = out.data();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QString seeds = qEnvironmentVariable("VELMORANTE_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        writeSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray written;
    if (!openAndWrite(bytes, document(0), &written))
        return 0;
    QByteArray again;
    if (!openAndWrite(written, document(1), &again))
        std::abort();
    return 0;
}
