#pragma once
// The event order the handlers rely on. Focus notifications are queued: they run when the handler
// that moved the focus returns to the event loop, or at DoEvents().
#include <functional>

// Lets pending events run, queued focus notifications included.
void DoEvents();

// Queues a notification behind the events already pending.
void PostNotification(std::function<void()> notification);

// Pauses for the given milliseconds while the window stays live (a timed nested event loop).
void Sleep(int milliseconds);
