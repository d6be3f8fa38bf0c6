-- Read-only views. Every view runs with the rights of the caller
-- (security_invoker), so it shows only what the caller's row-level security
-- lets it read of the tables below it; a view never widens access.

CREATE VIEW public.v_goal_partners_detailed WITH (security_invoker = true) AS
SELECT
    l.id AS link_id,
    l.goal_id,
    l.partner_user_id AS user_id,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    l.updated_at
FROM public.goal_partners l
LEFT JOIN public.profiles p ON p.id = l.partner_user_id;

CREATE VIEW public.v_task_partners_detailed WITH (security_invoker = true) AS
SELECT
    l.id AS link_id,
    l.task_id,
    l.partner_user_id AS user_id,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    l.updated_at
FROM public.task_partners l
LEFT JOIN public.profiles p ON p.id = l.partner_user_id;

CREATE VIEW public.v_event_partners_detailed WITH (security_invoker = true) AS
SELECT
    l.id AS link_id,
    l.event_id,
    l.user_id AS user_id,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    l.updated_at
FROM public.event_partners l
LEFT JOIN public.profiles p ON p.id = l.user_id;

CREATE VIEW public.v_appointment_partners_detailed WITH (security_invoker = true) AS
SELECT
    l.id AS link_id,
    l.appointment_id,
    l.user_id AS user_id,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    l.updated_at
FROM public.appointment_partners l
LEFT JOIN public.profiles p ON p.id = l.user_id;

CREATE VIEW public.v_odyssey_partners WITH (security_invoker = true) AS
SELECT
    l.id,
    l.odyssey_id,
    l.user_id,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.updated_at
FROM public.odyssey_partners l
LEFT JOIN public.profiles p ON p.id = l.user_id;

CREATE VIEW public.v_team_members WITH (security_invoker = true) AS
SELECT
    m.id,
    m.team_id,
    m.user_id,
    m.email,
    p.display_name,
    p.profile_picture_url,
    m.role,
    m.status,
    m.invited_by,
    m.created_at,
    m.updated_at,
    t.name AS team_name,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email
FROM public.team_members m
LEFT JOIN public.teams t ON t.id = m.team_id
LEFT JOIN public.profiles p ON p.id = m.user_id
LEFT JOIN public.profiles ip ON ip.id = m.invited_by;

-- Pending invitations: not answered and not expired. The goal, task and
-- habit views share one shape (the item's id under "goal_id"), which the
-- client reads into one record.
CREATE VIEW public.v_pending_goal_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.goals it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'goal' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_task_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    i.item_id AS task_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.tasks it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'task' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_habit_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    i.item_id AS habit_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.habits it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'habit' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_event_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS event_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS event_title,
    coalesce(it.start_date, i.item_start_date) AS event_start_date,
    coalesce(it.location, i.item_location) AS event_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.events it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'event' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_appointment_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS appointment_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS appointment_title,
    coalesce(it.start_date, i.item_start_date) AS appointment_start_date,
    coalesce(it.location, i.item_location) AS appointment_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.appointments it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'appointment' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_odyssey_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS odyssey_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS odyssey_title,
    coalesce(it.description, i.item_description) AS odyssey_description,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.odysseys it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'odyssey' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_event_attendee_invitations WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS event_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status,
    i.token,
    i.invited_at,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS event_title,
    coalesce(it.start_date, i.item_start_date) AS event_start_date,
    coalesce(it.location, i.item_location) AS event_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email
FROM public.attendee_invitations i
LEFT JOIN public.events it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'event' AND i.status = 'pending' AND i.expires_at > now();

CREATE VIEW public.v_pending_appointment_attendee_invitations WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS appointment_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status,
    i.token,
    i.invited_at,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS appointment_title,
    coalesce(it.start_date, i.item_start_date) AS appointment_start_date,
    coalesce(it.location, i.item_location) AS appointment_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email
FROM public.attendee_invitations i
LEFT JOIN public.appointments it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'appointment' AND i.status = 'pending' AND i.expires_at > now();
