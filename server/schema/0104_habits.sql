-- Habits with their daily logs, notes and linked applications.

CREATE TABLE public.habits (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text,
    habit_type text NOT NULL,
    target_value integer,
    target_unit text,
    target_per text,
    target_custom_unit text,
    sessions_per_day integer,
    block_times text,
    current_streak integer NOT NULL DEFAULT 0,
    longest_streak integer NOT NULL DEFAULT 0,
    total_completions integer NOT NULL DEFAULT 0,
    total_slips integer NOT NULL DEFAULT 0,
    increment_enabled boolean NOT NULL DEFAULT false,
    increment_value integer,
    increment_unit text,
    increment_per text,
    last_increment_date text,
    start_date timestamptz,
    next_due_day timestamptz,
    priority integer,
    difficulty integer,
    time_of_day_type text,
    custom_start_time timestamptz,
    custom_end_time timestamptz,
    duration_value integer,
    duration_unit text,
    category_id uuid,
    category_name text,
    manual_rank integer,
    priority_rank integer,
    shortcut_name text,
    shortcut_enabled boolean,
    partner_user_id uuid,
    partner_name text,
    partner_email text,
    is_shared boolean NOT NULL DEFAULT false,
    partner_role text,
    habit_owner_id uuid,
    habit_owner_name text,
    status text NOT NULL DEFAULT 'active',
    paused_at timestamptz,
    paused_reason text,
    paused_until timestamptz,
    started_at timestamptz,
    archived_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX habits_user_id_idx ON public.habits (user_id);

-- One entry per habit, user and day; a second device's entry for the same
-- day updates the first whatever its id.
CREATE TABLE public.habit_logs (
    id uuid PRIMARY KEY,
    habit_id uuid NOT NULL REFERENCES public.habits (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    log_date timestamptz NOT NULL,
    completed boolean NOT NULL DEFAULT false,
    completed_at timestamptz,
    slipped boolean NOT NULL DEFAULT false,
    value integer,
    mood_rating integer,
    notes text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz,
    CONSTRAINT habit_logs_habit_id_user_id_log_date_key UNIQUE (habit_id, user_id, log_date)
);

-- "user_id" is the note's author.
CREATE TABLE public.habit_notes (
    id uuid PRIMARY KEY,
    habit_id uuid NOT NULL REFERENCES public.habits (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX habit_notes_habit_id_idx ON public.habit_notes (habit_id);

-- No owner column: the habit's owner owns its linked applications.
CREATE TABLE public.habit_apps (
    id uuid PRIMARY KEY,
    habit_id uuid NOT NULL REFERENCES public.habits (id) ON DELETE CASCADE,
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
CREATE INDEX habit_apps_habit_id_idx ON public.habit_apps (habit_id);
