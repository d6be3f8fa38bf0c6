-- The goal domain: goals with their steps, categories, tags and colours,
-- notes and attachments, timer sessions, reminders, linked applications and
-- the rows a participant keeps for a goal shared with them.

CREATE TABLE public.categories (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    name text NOT NULL,
    color_hex text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX categories_user_id_updated_at_idx ON public.categories (user_id, updated_at);

CREATE TABLE public.tags (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    name text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX tags_user_id_updated_at_idx ON public.tags (user_id, updated_at);

CREATE TABLE public.entity_type_colors (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    entity_type text NOT NULL,
    color_hex text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT entity_type_colors_user_id_entity_type_key UNIQUE (user_id, entity_type)
);

CREATE TABLE public.goals (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text,
    status text,
    start_date timestamptz,
    target_date timestamptz,
    priority integer,
    difficulty integer,
    manual_rank integer,
    priority_rank integer,
    due_date_rank integer,
    category_id uuid,
    category_name text,
    next_due_day timestamptz,
    target_duration_value integer,
    target_duration_unit text,
    target_duration_per text,
    target_duration_custom_unit text,
    repeats_enabled boolean,
    repeats_count integer,
    repeats_per text,
    repeats_mode text,
    repeats_weekdays text,
    repeats_month_days text,
    repeats_ordinal text,
    repeats_day_type text,
    repeats_months text,
    repeats_end_type text,
    repeats_end_date timestamptz,
    repeats_end_occurrences integer,
    series_id uuid,
    occurrence_index integer,
    time_of_day_type text,
    custom_start_time text,
    custom_end_time text,
    block_times text,
    auto_reschedule_enabled boolean,
    auto_reschedule_strategy text,
    auto_reschedule_on_miss boolean,
    auto_reschedule_buffer_days integer,
    started_at timestamptz,
    completed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX goals_user_id_updated_at_idx ON public.goals (user_id, updated_at);

CREATE TABLE public.goal_steps (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    title text NOT NULL,
    completed boolean NOT NULL DEFAULT false,
    "order" integer,
    priority integer,
    due_date timestamptz,
    start_date timestamptz,
    target_duration_value integer,
    target_duration_unit text,
    time_of_day text,
    status text,
    pending boolean,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX goal_steps_goal_id_idx ON public.goal_steps (goal_id);

-- A link row has no id of its own: the pair is its identity and the upsert's
-- conflict target.
CREATE TABLE public.goal_tags (
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    tag_id uuid NOT NULL REFERENCES public.tags (id) ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (goal_id, tag_id)
);

CREATE TABLE public.goal_categories (
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    category_id uuid NOT NULL REFERENCES public.categories (id) ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (goal_id, category_id)
);

-- "user_id" is the note's author, who may be a partner of the goal's owner.
CREATE TABLE public.goal_notes (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX goal_notes_goal_id_idx ON public.goal_notes (goal_id);

-- Files attached to a note of any kind; "note_id" names a goal, task,
-- habit, event, appointment or odyssey note.
CREATE TABLE public.note_attachments (
    id uuid PRIMARY KEY,
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    file_name text NOT NULL,
    file_path text NOT NULL,
    file_size bigint NOT NULL,
    mime_type text NOT NULL,
    file_extension text NOT NULL,
    video_duration_seconds integer,
    video_width integer,
    video_height integer,
    thumbnail_path text,
    moderation_status text NOT NULL DEFAULT 'approved',
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX note_attachments_note_id_idx ON public.note_attachments (note_id);

-- A session may outlive the goal, task or habit it timed, so those ids are
-- plain references.
CREATE TABLE public.timer_sessions (
    id uuid PRIMARY KEY,
    goal_id uuid,
    task_id uuid,
    habit_id uuid,
    event_id uuid,
    appointment_id uuid,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    started_at timestamptz NOT NULL,
    ended_at timestamptz,
    duration_seconds bigint NOT NULL DEFAULT 0,
    target_duration_seconds bigint,
    was_completed boolean NOT NULL DEFAULT false,
    pomodoro_cycles_completed integer NOT NULL DEFAULT 0,
    break_time_seconds bigint NOT NULL DEFAULT 0,
    is_pomodoro_session boolean NOT NULL DEFAULT false,
    notes text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX timer_sessions_user_id_updated_at_idx ON public.timer_sessions (user_id, updated_at);

CREATE TABLE public.goal_notifications (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    is_enabled boolean NOT NULL DEFAULT false,
    timing text NOT NULL DEFAULT 'none',
    custom_minutes integer NOT NULL DEFAULT 0,
    custom_hours integer NOT NULL DEFAULT 0,
    custom_days integer NOT NULL DEFAULT 0,
    custom_weeks integer NOT NULL DEFAULT 0,
    has_alarm boolean NOT NULL DEFAULT false,
    trigger_reschedule_on_dismiss boolean,
    reschedule_notification_sent boolean,
    last_rescheduled_at timestamptz,
    notification_fire_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX goal_notifications_user_id_updated_at_idx ON public.goal_notifications (user_id, updated_at);

CREATE TABLE public.goal_apps (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    app_name text NOT NULL,
    app_path text NOT NULL,
    bundle_identifier text,
    window_layout text,
    target_monitor_index integer,
    custom_x double precision,
    custom_y double precision,
    custom_width double precision,
    custom_height double precision,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);

-- A goal-level progress row has no step: NULLS NOT DISTINCT keeps it to one
-- row per (goal, user), which a plain unique constraint would not (NULLs
-- never collide there, so every upsert would add another row).
CREATE TABLE public.participant_progress (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    step_id uuid,
    completed boolean NOT NULL DEFAULT false,
    completed_at timestamptz,
    personal_notes text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz,
    CONSTRAINT participant_progress_goal_id_user_id_step_id_key
        UNIQUE NULLS NOT DISTINCT (goal_id, user_id, step_id)
);

CREATE TABLE public.participant_settings (
    id uuid PRIMARY KEY,
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    priority integer,
    difficulty integer,
    start_date timestamptz,
    target_date timestamptz,
    target_duration_value integer,
    target_duration_unit text,
    target_duration_per text,
    target_duration_custom_unit text,
    repeats_enabled boolean,
    repeats_count integer,
    repeats_per text,
    repeats_mode text,
    repeats_weekdays text,
    repeats_month_days text,
    repeats_ordinal text,
    repeats_day_type text,
    repeats_months text,
    repeats_end_type text,
    repeats_end_date timestamptz,
    repeats_end_occurrences integer,
    time_of_day_type text,
    custom_start_time text,
    custom_end_time text,
    category_id uuid,
    category_name text,
    manual_rank integer,
    priority_rank integer,
    due_date_rank integer,
    auto_reschedule_enabled boolean,
    auto_reschedule_strategy text,
    auto_reschedule_on_miss boolean,
    auto_reschedule_buffer_days integer,
    is_auto_scheduled boolean,
    shortcut_name text,
    shortcut_enabled boolean,
    started_at timestamptz,
    completed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz,
    CONSTRAINT participant_settings_goal_id_user_id_key UNIQUE (goal_id, user_id)
);
