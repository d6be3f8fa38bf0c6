-- Tasks with their steps, notes and reminders; dated reminders with their
-- notification settings.

CREATE TABLE public.tasks (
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
    is_auto_scheduled boolean,
    shortcut_name text,
    shortcut_enabled boolean,
    odyssey_id uuid,
    odyssey_order integer,
    started_at timestamptz,
    completed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX tasks_user_id_idx ON public.tasks (user_id);

CREATE TABLE public.task_steps (
    id uuid PRIMARY KEY,
    task_id uuid NOT NULL REFERENCES public.tasks (id) ON DELETE CASCADE,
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
CREATE INDEX task_steps_task_id_idx ON public.task_steps (task_id);

-- "user_id" is the note's author.
CREATE TABLE public.task_notes (
    id uuid PRIMARY KEY,
    task_id uuid NOT NULL REFERENCES public.tasks (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX task_notes_task_id_idx ON public.task_notes (task_id);

CREATE TABLE public.task_notifications (
    id uuid PRIMARY KEY,
    task_id uuid NOT NULL REFERENCES public.tasks (id) ON DELETE CASCADE,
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
CREATE INDEX task_notifications_user_id_updated_at_idx ON public.task_notifications (user_id, updated_at);

CREATE TABLE public.reminders (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text,
    target_date timestamptz NOT NULL,
    location text,
    repeats_enabled boolean NOT NULL DEFAULT false,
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
    category_id uuid,
    category_name text,
    manual_rank integer,
    priority_rank integer,
    priority integer,
    early_notification_minutes integer,
    status text NOT NULL DEFAULT 'pending',
    completed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX reminders_user_id_updated_at_idx ON public.reminders (user_id, updated_at);

CREATE TABLE public.reminder_notifications (
    id uuid PRIMARY KEY,
    reminder_id uuid NOT NULL REFERENCES public.reminders (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    is_enabled boolean NOT NULL DEFAULT false,
    timing text NOT NULL DEFAULT 'none',
    custom_minutes integer NOT NULL DEFAULT 0,
    custom_hours integer NOT NULL DEFAULT 0,
    custom_days integer NOT NULL DEFAULT 0,
    custom_weeks integer NOT NULL DEFAULT 0,
    has_alarm boolean NOT NULL DEFAULT false,
    fire_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX reminder_notifications_user_id_idx ON public.reminder_notifications (user_id);
