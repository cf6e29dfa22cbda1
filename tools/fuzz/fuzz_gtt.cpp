// libFuzzer entry for the GTT importer: every input is imported as a file's bytes; a
// successful import must yield one complete pick list per card, which is then released.
#include "base/projectparams.h"
#include "gtt/gttexchanger.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

struct Importer
{
    ProjectParams params;
    GttExchanger exchanger{&params};
};

Importer &importer()
{
    static int argc = 1;
    static char name[] = "fuzz_gtt";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Importer instance;
    return instance;
}

void checkBand(Importer &im)
{
    QList<QList<quint16>> band = im.exchanger.takeWarps();
    if (band.size() != im.params.bandWidth())
        std::abort();
    for (QList<quint16> &warp : band) {
        if (warp.size() != im.params.totalPicks())
            std::abort();
        for (int row = 1; row < warp.size(); ++row) {
            int color = warp.at(row) & PickCell::colorMask;
            int letter = warp.at(row) >> PickCell::letterShift;
            if (color < 1 || color > 16 || letter >= im.params.nbHoles())
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Importer &im = importer();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    int result = im.exchanger.importFromData(bytes, QStringLiteral("fuzz.gtt"));
    if (result == 1) {
        if (!im.exchanger.warps.isEmpty() || im.exchanger.getErrorFlags() == 0)
            std::abort();
        return 0;
    }
    checkBand(im);
    return 0;
}
