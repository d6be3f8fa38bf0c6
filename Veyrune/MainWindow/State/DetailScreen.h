#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

#include <optional>

class PersistentModel;

// The one screen the main window's detail column shows, as its rules chose it.
struct DetailScreen
{
    enum class Type {
        notes, // the notes of `item`
        timeTracking, // the time tracking of `item`, a goal, task or habit
        files, // the files of `item`, a goal, task, event or appointment
        detail, // `item`'s own screen
        participantDetail, // a shared goal or habit as the participant sees it, with `participantSettings`
        loadingSettings, // a shared item whose participant settings are not there yet
        calendar,
        itemList, // the sidebar's list, while the sidebar is hidden
        quote, // nothing chosen: the quote of the day
    };

    DetailScreen() = default;
    explicit DetailScreen(Type type, std::optional<ItemKind> kind = std::nullopt,
        PersistentModel* item = nullptr, PersistentModel* participantSettings = nullptr)
        : type(type)
        , kind(kind)
        , item(item)
        , participantSettings(participantSettings)
    { }

    Type type = Type::quote;
    std::optional<ItemKind> kind;
    PersistentModel* item = nullptr;
    PersistentModel* participantSettings = nullptr;
    // A completed goal is shown but takes no input.
    bool disabled = false;

    // The item's id, which a screen keeps as its identity: another item is a new screen.
    QUuid itemId() const;

    friend bool operator==(const DetailScreen&, const DetailScreen&) = default;
};
