#include "pages/home/ByteArrayReadBuffer.h"

namespace editor {

ByteArrayReadBuffer::ByteArrayReadBuffer(QByteArray bytes) : m_bytes(std::move(bytes)) {
    // The get area only reads; the cast is what std::streambuf asks for.
    char* begin = const_cast<char*>(m_bytes.constData());
    setg(begin, begin, begin + m_bytes.size());
}

ByteArrayReadBuffer::pos_type ByteArrayReadBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which) {
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    const off_type size = egptr() - eback();
    const off_type base = direction == std::ios_base::beg ? 0 : direction == std::ios_base::cur ? gptr() - eback() : size;
    const off_type target = base + offset;
    if (target < 0 || target > size)
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteArrayReadBuffer::pos_type ByteArrayReadBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

} // namespace editor
