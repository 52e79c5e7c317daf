#include "render/core/remap.h"

namespace orbilens {

bool RemapTableDispatch(const RemapTable& table, ConstRgbView source, RgbView destination,
                        const RemapOptions& options) {
    return destination.Extent() == table.OutputSize() &&
           RemapTableRowsDispatch(table, 0, source, destination, options);
}

bool RemapTableRowsDispatch(const RemapTable& table, int firstRow, ConstRgbView source, RgbView destination,
                            const RemapOptions& options) {
    if (table.IsEmpty() || source.IsEmpty() || destination.IsEmpty()) return false;
    if (source.Extent() != table.SourceSize() || destination.width != table.OutputSize().width) return false;
    if (firstRow < 0 || firstRow > table.OutputSize().height - destination.height) return false;

    const RemapKernelProc kernel = options.bestQuality ? options.kernel : RemapTablePlain;
    const auto remapRows = [&](int from, int to, int rows) {
        kernel(source.pixels, destination.Row(to), table.Row(firstRow + from).data(), source.width,
               source.height, destination.width, rows);
    };
    if (options.flip) {
        for (int y = 0; y < destination.height; ++y) remapRows(y, destination.height - 1 - y, 1);
    } else {
        remapRows(0, 0, destination.height);
    }
    return true;
}

}  // namespace orbilens
