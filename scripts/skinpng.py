"""The PNG writer of the drawing scripts that keep a picture as rows of RGBA tuples; they import it from
this folder (python3 puts a script's own folder first on the module path)."""

import struct
import zlib


def png(path, w, h, px):
    raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *px[y][x]) for x in range(w)) for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
