#pragma once

class QImage;
class QString;

// Receives the pictures a QPicLoaderThread decoded. Called on the loader's worker thread: an implementer
// touches no widget there and passes the result on to the GUI thread.
class IPicLoaderListener
{
public:
    // Once per finished request: its path, the decoded image (null when ok is false) and ok.
    virtual void OnPicLoader(const QString& path, const QImage& image, bool ok) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~IPicLoaderListener() = default;
};
