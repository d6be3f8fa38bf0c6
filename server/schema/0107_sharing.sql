-- Sharing: who an item is shared with (partner links), what partners did
-- (partner events), invitations waiting for an answer, and when each user
-- last saw each note of a shared item.
--
-- Partner links name the partner "partner_user_id" for goals, tasks and
-- habits and "user_id" for events, appointments and odysseys, as the
-- clients write them. The partner column references "profiles", so a
-- request can embed the partner's profile through the foreign key
-- "<table>_<column>_fkey".

CREATE TABLE public.goal_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    partner_user_id uuid NOT NULL CONSTRAINT goal_partners_partner_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT goal_partners_goal_id_partner_user_id_key UNIQUE (goal_id, partner_user_id)
);
CREATE INDEX goal_partners_partner_user_id_idx ON public.goal_partners (partner_user_id);

CREATE TABLE public.task_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    task_id uuid NOT NULL REFERENCES public.tasks (id) ON DELETE CASCADE,
    partner_user_id uuid NOT NULL CONSTRAINT task_partners_partner_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT task_partners_task_id_partner_user_id_key UNIQUE (task_id, partner_user_id)
);
CREATE INDEX task_partners_partner_user_id_idx ON public.task_partners (partner_user_id);

CREATE TABLE public.habit_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    habit_id uuid NOT NULL REFERENCES public.habits (id) ON DELETE CASCADE,
    partner_user_id uuid NOT NULL CONSTRAINT habit_partners_partner_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT habit_partners_habit_id_partner_user_id_key UNIQUE (habit_id, partner_user_id)
);
CREATE INDEX habit_partners_partner_user_id_idx ON public.habit_partners (partner_user_id);

CREATE TABLE public.event_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    event_id uuid NOT NULL REFERENCES public.events (id) ON DELETE CASCADE,
    user_id uuid NOT NULL CONSTRAINT event_partners_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT event_partners_event_id_user_id_key UNIQUE (event_id, user_id)
);
CREATE INDEX event_partners_user_id_idx ON public.event_partners (user_id);

CREATE TABLE public.appointment_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    appointment_id uuid NOT NULL REFERENCES public.appointments (id) ON DELETE CASCADE,
    user_id uuid NOT NULL CONSTRAINT appointment_partners_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT appointment_partners_appointment_id_user_id_key UNIQUE (appointment_id, user_id)
);
CREATE INDEX appointment_partners_user_id_idx ON public.appointment_partners (user_id);

CREATE TABLE public.odyssey_partners (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    odyssey_id uuid NOT NULL REFERENCES public.odysseys (id) ON DELETE CASCADE,
    user_id uuid NOT NULL CONSTRAINT odyssey_partners_user_id_fkey REFERENCES public.profiles (id) ON DELETE CASCADE,
    role text NOT NULL DEFAULT 'viewer',
    status text NOT NULL DEFAULT 'active',
    invited_by uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT odyssey_partners_odyssey_id_user_id_key UNIQUE (odyssey_id, user_id)
);
CREATE INDEX odyssey_partners_user_id_idx ON public.odyssey_partners (user_id);

-- Partner activity on an item (a nudge, a comment, an invitation sent, a
-- partner removed); "payload" is a flat object of texts.

CREATE TABLE public.goal_partner_events (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    goal_id uuid NOT NULL REFERENCES public.goals (id) ON DELETE CASCADE,
    actor_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    target_user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    type text NOT NULL,
    payload jsonb,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX goal_partner_events_goal_id_idx ON public.goal_partner_events (goal_id);

CREATE TABLE public.event_partner_events (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    event_id uuid NOT NULL REFERENCES public.events (id) ON DELETE CASCADE,
    actor_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    target_user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    type text NOT NULL,
    payload jsonb,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX event_partner_events_event_id_idx ON public.event_partner_events (event_id);

CREATE TABLE public.appointment_partner_events (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    appointment_id uuid NOT NULL REFERENCES public.appointments (id) ON DELETE CASCADE,
    actor_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    target_user_id uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    type text NOT NULL,
    payload jsonb,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX appointment_partner_events_appointment_id_idx ON public.appointment_partner_events (appointment_id);

-- Invitations to become a partner of an item, of every kind ("item_type":
-- goal, task, habit, event, appointment or odyssey). The item's title,
-- description, start and location are copied in when the invitation is
-- made, because the invitee may not read the item itself before accepting.
-- The token is what an invitation link carries; it is random, not derived
-- from anything a caller knows.
CREATE TABLE public.partner_invites (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    item_type text NOT NULL,
    item_id uuid NOT NULL,
    inviter_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    invitee_user_id uuid REFERENCES auth.users (id) ON DELETE CASCADE,
    invitee_email text NOT NULL,
    role text NOT NULL,
    status text NOT NULL DEFAULT 'pending',
    token text NOT NULL UNIQUE DEFAULT replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''),
    item_title text NOT NULL DEFAULT '',
    item_description text,
    item_start_date timestamptz,
    item_location text,
    expires_at timestamptz NOT NULL DEFAULT now() + interval '7 days',
    responded_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX partner_invites_item_idx ON public.partner_invites (item_type, item_id);
CREATE INDEX partner_invites_invitee_user_id_idx ON public.partner_invites (invitee_user_id);
CREATE INDEX partner_invites_invitee_email_idx ON public.partner_invites (lower(invitee_email));

-- Invitations of a user with an account to attend an event or appointment
-- ("item_type": event or appointment).
CREATE TABLE public.attendee_invitations (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    item_type text NOT NULL,
    item_id uuid NOT NULL,
    inviter_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    invitee_user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    invitee_email text NOT NULL,
    status text NOT NULL DEFAULT 'pending',
    token text NOT NULL UNIQUE DEFAULT replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''),
    item_title text NOT NULL DEFAULT '',
    item_start_date timestamptz,
    item_location text,
    invited_at timestamptz NOT NULL DEFAULT now(),
    expires_at timestamptz NOT NULL DEFAULT now() + interval '7 days',
    responded_at timestamptz,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX attendee_invitations_item_idx ON public.attendee_invitations (item_type, item_id);
CREATE INDEX attendee_invitations_invitee_user_id_idx ON public.attendee_invitations (invitee_user_id);

-- When a user last saw a note; one row per (note, user). The note may not
-- have reached the server yet when it is marked, so "note_id" is a plain
-- reference.

CREATE TABLE public.goal_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);

CREATE TABLE public.task_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);

CREATE TABLE public.habit_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);

CREATE TABLE public.event_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);

CREATE TABLE public.appointment_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);

CREATE TABLE public.odyssey_note_read_status (
    note_id uuid NOT NULL,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    last_seen_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (note_id, user_id)
);
