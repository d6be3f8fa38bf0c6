#include "TextLimits.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The characters (code points) of value[from, to): a surrogate pair is one.
qsizetype charactersIn(const QString& value, qsizetype from, qsizetype to)
{
    qsizetype characters = 0;
    for (qsizetype at = from; at < to; ++at) {
        if (!(value[at].isLowSurrogate() && at > from && value[at - 1].isHighSurrogate()))
            ++characters;
    }
    return characters;
}

using TextLimits::ColumnLimit;

// The columns whose limit is not the one of every other text (`plain`), by
// name, and the functions' arguments ("p_…") likewise. The views' names of a
// team and of whoever invited ("team_name", "inviter_display_name") are the
// team's and the profile's names.
constexpr ColumnLimit bounds[] = {
    { QLatin1StringView("app_name"), TextLimits::title },
    { QLatin1StringView("app_path"), TextLimits::address },
    { QLatin1StringView("attendees"), TextLimits::list },
    { QLatin1StringView("author_name"), TextLimits::title },
    { QLatin1StringView("author_profile_picture_url"), TextLimits::address },
    { QLatin1StringView("auto_reschedule_strategy"), TextLimits::code },
    { QLatin1StringView("block_times"), TextLimits::list },
    { QLatin1StringView("calendar_left_panel_background_colors"), TextLimits::list },
    { QLatin1StringView("calendar_left_panel_background_image_url"), TextLimits::address },
    { QLatin1StringView("calendar_right_panel_background_colors"), TextLimits::list },
    { QLatin1StringView("calendar_right_panel_background_image_url"), TextLimits::address },
    { QLatin1StringView("cancellation_reason"), TextLimits::text },
    { QLatin1StringView("category_name"), TextLimits::title },
    { QLatin1StringView("color_hex"), TextLimits::code },
    { QLatin1StringView("completed_by_name"), TextLimits::title },
    { QLatin1StringView("custom_end_time"), TextLimits::code },
    { QLatin1StringView("custom_start_time"), TextLimits::code },
    { QLatin1StringView("default_calendar_view"), TextLimits::code },
    { QLatin1StringView("default_chart_time_range"), TextLimits::code },
    { QLatin1StringView("default_chart_type"), TextLimits::code },
    { QLatin1StringView("default_dashboard"), TextLimits::code },
    { QLatin1StringView("deleted_by_name"), TextLimits::title },
    { QLatin1StringView("description"), TextLimits::text },
    { QLatin1StringView("detail_pane_background_colors"), TextLimits::list },
    { QLatin1StringView("detail_pane_background_image_url"), TextLimits::address },
    { QLatin1StringView("display_name"), TextLimits::title },
    { QLatin1StringView("duration_unit"), TextLimits::code },
    { QLatin1StringView("end_time"), TextLimits::code },
    { QLatin1StringView("entity_type"), TextLimits::code },
    { QLatin1StringView("file_extension"), TextLimits::code },
    { QLatin1StringView("file_name"), TextLimits::title },
    { QLatin1StringView("file_path"), TextLimits::address },
    { QLatin1StringView("habit_owner_name"), TextLimits::title },
    { QLatin1StringView("habit_type"), TextLimits::code },
    { QLatin1StringView("increment_per"), TextLimits::code },
    { QLatin1StringView("increment_unit"), TextLimits::code },
    { QLatin1StringView("inviter_display_name"), TextLimits::title },
    { QLatin1StringView("item_description"), TextLimits::text },
    { QLatin1StringView("item_location"), TextLimits::title },
    { QLatin1StringView("item_title"), TextLimits::title },
    { QLatin1StringView("item_type"), TextLimits::code },
    { QLatin1StringView("label"), TextLimits::title },
    { QLatin1StringView("last_increment_date"), TextLimits::code },
    { QLatin1StringView("lifecycle_status"), TextLimits::code },
    { QLatin1StringView("location"), TextLimits::title },
    { QLatin1StringView("moderation_status"), TextLimits::code },
    { QLatin1StringView("name"), TextLimits::title },
    { QLatin1StringView("note"), TextLimits::text },
    { QLatin1StringView("notes"), TextLimits::text },
    { QLatin1StringView("p_invited_role"), TextLimits::code },
    { QLatin1StringView("p_reason"), TextLimits::text },
    { QLatin1StringView("p_reschedule_reason"), TextLimits::text },
    { QLatin1StringView("p_role"), TextLimits::code },
    { QLatin1StringView("p_table"), TextLimits::code },
    { QLatin1StringView("p_term"), TextLimits::title },
    { QLatin1StringView("p_type"), TextLimits::code },
    { QLatin1StringView("partner_name"), TextLimits::title },
    { QLatin1StringView("partner_role"), TextLimits::code },
    { QLatin1StringView("paused_reason"), TextLimits::text },
    { QLatin1StringView("personal_notes"), TextLimits::text },
    { QLatin1StringView("pomodoro_toast_bg_color"), TextLimits::code },
    { QLatin1StringView("pomodoro_toast_position"), TextLimits::code },
    { QLatin1StringView("pomodoro_toast_size"), TextLimits::code },
    { QLatin1StringView("pomodoro_toast_text_color"), TextLimits::code },
    { QLatin1StringView("pomodoro_toast_text_size"), TextLimits::code },
    { QLatin1StringView("position"), TextLimits::code },
    { QLatin1StringView("profile_picture_url"), TextLimits::address },
    { QLatin1StringView("repeats_day_type"), TextLimits::code },
    { QLatin1StringView("repeats_end_type"), TextLimits::code },
    { QLatin1StringView("repeats_mode"), TextLimits::code },
    { QLatin1StringView("repeats_months"), TextLimits::code },
    { QLatin1StringView("repeats_ordinal"), TextLimits::code },
    { QLatin1StringView("repeats_per"), TextLimits::code },
    { QLatin1StringView("repeats_time_zone"), TextLimits::code },
    { QLatin1StringView("repeats_weekdays"), TextLimits::code },
    { QLatin1StringView("reschedule_reason"), TextLimits::text },
    { QLatin1StringView("role"), TextLimits::code },
    { QLatin1StringView("rsvp_status"), TextLimits::code },
    { QLatin1StringView("shortcut_name"), TextLimits::title },
    { QLatin1StringView("sidebar_background_colors"), TextLimits::list },
    { QLatin1StringView("sidebar_background_image_url"), TextLimits::address },
    { QLatin1StringView("start_time"), TextLimits::code },
    { QLatin1StringView("status"), TextLimits::code },
    { QLatin1StringView("target_custom_unit"), TextLimits::code },
    { QLatin1StringView("target_duration_custom_unit"), TextLimits::code },
    { QLatin1StringView("target_duration_per"), TextLimits::code },
    { QLatin1StringView("target_duration_unit"), TextLimits::code },
    { QLatin1StringView("target_per"), TextLimits::code },
    { QLatin1StringView("target_unit"), TextLimits::code },
    { QLatin1StringView("team_name"), TextLimits::title },
    { QLatin1StringView("text"), TextLimits::text },
    { QLatin1StringView("theme"), TextLimits::code },
    { QLatin1StringView("thumbnail_path"), TextLimits::address },
    { QLatin1StringView("time_of_day"), TextLimits::code },
    { QLatin1StringView("time_of_day_type"), TextLimits::code },
    { QLatin1StringView("timing"), TextLimits::code },
    { QLatin1StringView("title"), TextLimits::title },
    { QLatin1StringView("type"), TextLimits::code },
    { QLatin1StringView("window_layout"), TextLimits::code },
};

} // namespace

namespace TextLimits {

std::span<const ColumnLimit> columns()
{
    return bounds;
}

qsizetype named(QLatin1StringView column)
{
    const auto found = std::lower_bound(std::begin(bounds), std::end(bounds), column,
        [](const ColumnLimit& bound, QLatin1StringView name) { return bound.column < name; });
    return found != std::end(bounds) && found->column == column ? found->limit : 0;
}

qsizetype ofColumn(QLatin1StringView column)
{
    const qsizetype limit = named(column);
    return limit ? limit : plain;
}

qsizetype shortest()
{
    static const qsizetype least = std::min_element(
        std::begin(bounds), std::end(bounds), [](const ColumnLimit& a, const ColumnLimit& b) {
            return a.limit < b.limit;
        })->limit;
    return least;
}

qsizetype characters(const QString& value)
{
    return charactersIn(value, 0, value.size());
}

// What the user sees as one character (a flag, a face with its skin tone, a
// family joined by zero-width joiners, a keycap, a letter with its accents)
// is several code points: a cut inside one would leave half a flag or a
// stray accent, so it ends where a whole one ends.
QString cut(const QString& value, qsizetype limit)
{
    // A UTF-16 unit is at most one character: a text of no more units fits.
    if (value.size() <= limit)
        return value;
    if (limit <= 0)
        return {};
    // A boundary depends on the text before it and on the one unit after it,
    // and `limit` characters span at most twice as many units: the rest of a
    // long paste is never looked at. The end of the scanned part counts more
    // than `limit` characters before it, so its boundary is never taken.
    const qsizetype scanned = std::min(value.size(), 2 * limit + 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, value.constData(), scanned);
    qsizetype kept = 0;
    qsizetype characters = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        characters += charactersIn(value, kept, next);
        if (characters > limit)
            break;
        kept = next;
    }
    return kept == value.size() ? value : value.left(kept);
}

} // namespace TextLimits
