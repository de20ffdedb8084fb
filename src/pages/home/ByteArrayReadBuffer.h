#pragma once
// A read-only, seekable stream buffer over bytes held in memory, so a file
// read once can be probed and parsed without another copy.
#include <QByteArray>

#include <streambuf>

namespace editor {

class ByteArrayReadBuffer : public std::streambuf {
public:
    explicit ByteArrayReadBuffer(QByteArray bytes);

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    const QByteArray m_bytes; // shared, never written through
};

} // namespace editor
