-- Events and appointments: the same shape of dated item, each with its
-- checklist steps, notes and attendees. The two columns "start_date" and
-- "start_time" both hold the start: clients write both, and readers differ.

CREATE TABLE public.events (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text,
    status text,
    lifecycle_status text,
    priority integer,
    difficulty integer,
    start_date timestamptz,
    start_time timestamptz,
    original_start_date timestamptz,
    target_date timestamptz,
    location text,
    attendees text,
    checklist_contributors_only boolean NOT NULL DEFAULT false,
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
    target_duration_value integer,
    target_duration_unit text,
    target_duration_per text,
    target_duration_custom_unit text,
    series_id uuid,
    occurrence_index integer,
    cancelled_at timestamptz,
    cancellation_reason text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX events_user_id_idx ON public.events (user_id);

CREATE TABLE public.event_steps (
    id uuid PRIMARY KEY,
    event_id uuid NOT NULL REFERENCES public.events (id) ON DELETE CASCADE,
    title text NOT NULL,
    completed boolean NOT NULL DEFAULT false,
    "order" integer,
    priority integer,
    due_date timestamptz,
    start_date timestamptz,
    target_duration_value integer,
    target_duration_unit text,
    time_of_day text,
    pending boolean,
    completed_by_user_id uuid,
    completed_by_name text,
    completed_at timestamptz,
    deleted_by_user_id uuid,
    deleted_by_name text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX event_steps_event_id_idx ON public.event_steps (event_id);

-- "author_user_id" is the note's author; a note marked contributors-only
-- belongs to the thread of the item's contributors.
CREATE TABLE public.event_notes (
    id uuid PRIMARY KEY,
    event_id uuid NOT NULL REFERENCES public.events (id) ON DELETE CASCADE,
    author_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    is_contributors_only boolean NOT NULL DEFAULT false,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX event_notes_event_id_idx ON public.event_notes (event_id);

-- People invited to the event; "user_id" is set when the attendee has an
-- account.
CREATE TABLE public.event_attendees (
    id uuid PRIMARY KEY,
    event_id uuid NOT NULL REFERENCES public.events (id) ON DELETE CASCADE,
    user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    name text NOT NULL,
    email text,
    phone text,
    mailing_address text,
    note text,
    rsvp_status text NOT NULL DEFAULT 'pending',
    invited_at timestamptz NOT NULL DEFAULT now(),
    responded_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX event_attendees_event_id_idx ON public.event_attendees (event_id);
CREATE INDEX event_attendees_user_id_idx ON public.event_attendees (user_id);

-- An appointment row is an event row: the same columns, defaults, checks and
-- indexes; the foreign key is not copied and is added here.
CREATE TABLE public.appointments (LIKE public.events INCLUDING ALL);
ALTER TABLE public.appointments
    ADD FOREIGN KEY (user_id) REFERENCES auth.users (id) ON DELETE CASCADE;

CREATE TABLE public.appointment_steps (
    id uuid PRIMARY KEY,
    appointment_id uuid NOT NULL REFERENCES public.appointments (id) ON DELETE CASCADE,
    title text NOT NULL,
    completed boolean NOT NULL DEFAULT false,
    "order" integer,
    priority integer,
    due_date timestamptz,
    start_date timestamptz,
    target_duration_value integer,
    target_duration_unit text,
    time_of_day text,
    pending boolean,
    completed_by_user_id uuid,
    completed_by_name text,
    completed_at timestamptz,
    deleted_by_user_id uuid,
    deleted_by_name text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX appointment_steps_appointment_id_idx ON public.appointment_steps (appointment_id);

-- "author_user_id" is the note's author; a note marked contributors-only
-- belongs to the thread of the item's contributors.
CREATE TABLE public.appointment_notes (
    id uuid PRIMARY KEY,
    appointment_id uuid NOT NULL REFERENCES public.appointments (id) ON DELETE CASCADE,
    author_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    text text NOT NULL,
    is_contributors_only boolean NOT NULL DEFAULT false,
    author_name text,
    author_email text,
    author_profile_picture_url text,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);
CREATE INDEX appointment_notes_appointment_id_idx ON public.appointment_notes (appointment_id);

-- People invited to the appointment; "user_id" is set when the attendee has an
-- account.
CREATE TABLE public.appointment_attendees (
    id uuid PRIMARY KEY,
    appointment_id uuid NOT NULL REFERENCES public.appointments (id) ON DELETE CASCADE,
    user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    name text NOT NULL,
    email text,
    phone text,
    mailing_address text,
    note text,
    rsvp_status text NOT NULL DEFAULT 'pending',
    invited_at timestamptz NOT NULL DEFAULT now(),
    responded_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX appointment_attendees_appointment_id_idx ON public.appointment_attendees (appointment_id);
CREATE INDEX appointment_attendees_user_id_idx ON public.appointment_attendees (user_id);
