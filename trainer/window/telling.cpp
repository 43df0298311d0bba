#include "telling.h"

#include "announcer.h"

void Telling::Announce(const QString &text)
{
    if (!Announcements)
        Announcements = new Announcer(Window);
    Announcements->Announce(text);
}
