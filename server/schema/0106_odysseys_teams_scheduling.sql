-- Odysseys (journeys grouping other items), teams, and the scheduling and
-- panel settings that follow a user between devices.

CREATE TABLE public.odysseys (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text,
    priority integer,
    status text,
    start_date timestamptz,
    due_date timestamptz,
    next_due_day timestamptz,
    manual_rank integer,
    priority_rank integer,
    due_date_rank integer,
    category_id uuid,
    started_at timestamptz,
    completed_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX odysseys_user_id_idx ON public.odysseys (user_id);

-- One member of an odyssey; "item_id" names a goal, task, event,
-- appointment or habit according to "item_type".
CREATE TABLE public.odyssey_items (
    id uuid PRIMARY KEY,
    odyssey_id uuid NOT NULL REFERENCES public.odysseys (id) ON DELETE CASCADE,
    item_id uuid NOT NULL,
    item_type text NOT NULL,
    order_index integer,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX odyssey_items_odyssey_id_idx ON public.odyssey_items (odyssey_id);

CREATE TABLE public.odyssey_notes (
    id uuid PRIMARY KEY,
    odyssey_id uuid NOT NULL REFERENCES public.odysseys (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    author_user_id uuid,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX odyssey_notes_odyssey_id_idx ON public.odyssey_notes (odyssey_id);

CREATE TABLE public.teams (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    owner_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    name text NOT NULL,
    description text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX teams_owner_id_idx ON public.teams (owner_id);

-- A membership may name its member only by e-mail until they join.
CREATE TABLE public.team_members (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    team_id uuid NOT NULL REFERENCES public.teams (id) ON DELETE CASCADE,
    user_id uuid REFERENCES auth.users (id) ON DELETE CASCADE,
    email text NOT NULL,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'pending',
    invited_by uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX team_members_team_id_idx ON public.team_members (team_id);
CREATE INDEX team_members_user_id_idx ON public.team_members (user_id);

-- One scheduled part of an item ("entity_id" of kind "entity_type").
CREATE TABLE public.time_blocks (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    entity_id uuid NOT NULL,
    entity_type text NOT NULL,
    start_date timestamptz NOT NULL,
    end_date timestamptz NOT NULL,
    block_index integer NOT NULL DEFAULT 1,
    total_blocks integer NOT NULL DEFAULT 1,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX time_blocks_user_id_updated_at_idx ON public.time_blocks (user_id, updated_at);

CREATE TABLE public.timeline_settings (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    position text NOT NULL DEFAULT 'bottom',
    height double precision NOT NULL DEFAULT 0,
    all_spaces boolean NOT NULL DEFAULT false,
    floating boolean NOT NULL DEFAULT false,
    visible boolean NOT NULL DEFAULT false,
    screen_index integer NOT NULL DEFAULT 0,
    auto_resize boolean NOT NULL DEFAULT false,
    transparent_background boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX timeline_settings_user_id_idx ON public.timeline_settings (user_id);

-- One row per user.
CREATE TABLE public.user_timer_prefs (
    user_id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
    use_pomodoro_timer boolean,
    pomodoro_work_duration integer,
    pomodoro_break_duration integer,
    pomodoro_toast_enabled boolean,
    pomodoro_toast_bg_color text,
    pomodoro_toast_text_color text,
    pomodoro_toast_position text,
    pomodoro_toast_size text,
    pomodoro_toast_text_size text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

-- A recurring busy period: times of day as text, weekdays as numbers.
CREATE TABLE public.unavailable_blocks (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    label text NOT NULL,
    start_time text NOT NULL,
    end_time text NOT NULL,
    days integer[] NOT NULL DEFAULT '{}',
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX unavailable_blocks_user_id_idx ON public.unavailable_blocks (user_id);
