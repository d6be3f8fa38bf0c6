#include "SentenceKind.h"

#include "PatternSearch.h"

#include <array>
#include <utility>

namespace SentenceKind {

namespace {

// Kind words win over verbs: "practice for the event" is an event. The first
// word found wins, so this list keeps its own order rather than the kinds'.
constexpr std::array<std::pair<QStringView, ItemKind>, 6> kindWords { {
    { u"task", ItemKind::task },
    { u"goal", ItemKind::goal },
    { u"habit", ItemKind::habit },
    { u"event", ItemKind::event },
    { u"appointment", ItemKind::appointment },
    { u"reminder", ItemKind::reminder },
} };

constexpr QStringView taskVerbs[] = { u"work on", u"do ", u"schedule ", u"finish ", u"complete ", u"send ",
    u"call ", u"buy ", u"get ", u"pick up", u"drop off", u"take out", u"fix ", u"update ", u"review ",
    u"prepare ", u"submit ", u"create ", u"write ", u"check ", u"email ", u"message ", u"text ", u"contact ",
    u"organize ", u"clean ", u"setup ", u"install ", u"configure ", u"delete ", u"remove ", u"cancel ",
    u"reschedule ", u"book ", u"order ", u"purchase ", u"return ", u"exchange ", u"pay ", u"file ",
    u"upload ", u"download ", u"backup ", u"sync " };

constexpr QStringView goalVerbs[]
    = { u"lose ", u"gain ", u"learn ", u"build ", u"improve ", u"achieve ", u"master ", u"develop ",
          u"practice ", u"train ", u"study ", u"read ", u"exercise ", u"run ", u"walk ", u"meditate ",
          u"journal ", u"save ", u"invest ", u"grow ", u"increase ", u"decrease ", u"reduce ", u"quit ",
          u"stop ", u"start ", u"begin ", u"maintain ", u"sustain ", u"reach ", u"attain ", u"accomplish " };

template <std::size_t N>
bool leadsWithVerb(const SentenceText& text, const QStringView (&verbs)[N])
{
    const QString& whole = text.text();
    for (const QStringView verb : verbs) {
        if (!text.contains(verb))
            continue;
        if (whole.startsWith(verb))
            return true;
        // A verb counts after a space only, so "running" is not "run ".
        for (qsizetype at = whole.indexOf(verb, 1); at > 0; at = whole.indexOf(verb, at + 1)) {
            if (whole[at - 1] == u' ')
                return true;
        }
    }
    return false;
}

} // namespace

ItemKind detectEntityType(const SentenceText& lowerCased)
{
    for (const auto& [word, kind] : kindWords) {
        if (lowerCased.contains(word))
            return kind;
    }
    if (leadsWithVerb(lowerCased, taskVerbs))
        return ItemKind::task;
    if (leadsWithVerb(lowerCased, goalVerbs))
        return ItemKind::goal;
    if (lowerCased.containsAny(
            { u"by tomorrow", u"by end of", u"by next", u"by friday", u"by monday", u"by today" }))
        return ItemKind::task;
    return ItemKind::goal;
}

} // namespace SentenceKind
