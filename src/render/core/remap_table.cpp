/*
 * Sizes a table for its builder, clearing first and setting the sizes last, so that each failure
 * leaves it empty.
 */
#include "render/core/remap_table.h"

namespace orbilens {

bool RemapTable::Resize(Size source, Size output) {
    Clear();
    if (!IsValidImageSize(source) || source.width < 2 || source.height < 2) return false;
    if (!IsValidImageSize(output)) return false;
    // With sizeof in front, the whole product is computed in size_t rather than int.
    if (!m_buffer.Reserve(sizeof(tagRemapEntry) * output.width * output.height)) return false;
    m_source = source;
    m_output = output;
    return true;
}

}  // namespace orbilens
