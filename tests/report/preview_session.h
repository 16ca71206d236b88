#pragma once
// Opening the modal preview and acting on it while it shows.
#include "print/frm_multi_pg_preview.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Runs `open`, which returns only when the modal preview has closed; once the preview shows,
// runs `whileOpen` and then `close`. Returns whether the preview was seen.
inline bool WithPreview(const std::function<void()>& open, const std::function<void()>& whileOpen,
                        const std::function<void()>& close)
{
    bool seen = false;
    int ticks = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmMultiPgPreview* preview = frmMultiPgPreview::Loaded();
        if (preview && preview->Visible()) {
            poll.stop();
            seen = true;
            whileOpen();
            close();
        } else if (++ticks > 1000) {
            poll.stop();
            if (preview)
                preview->Unload();
        }
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// The preview's Quit button.
inline void QuitPreview() { frmMultiPgPreview::Get().cmd_quit.Press(); }
