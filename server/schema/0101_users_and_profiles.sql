-- One "users" row (the preferences that follow a user between devices) and
-- one "profiles" row (what other users see) per account, both made when the
-- account is created, plus the addresses under which others can find a user.

CREATE TABLE public.users (
    id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
    email text,
    is_admin boolean NOT NULL DEFAULT false,
    show_tasks boolean,
    show_goals boolean,
    show_events boolean,
    show_appointments boolean,
    show_odysseys boolean,
    show_time_stats boolean,
    show_charts boolean,
    show_pomodoro_stats boolean,
    show_productivity_insights boolean,
    show_sessions_list boolean,
    show_export_options boolean,
    default_chart_time_range text,
    default_chart_type text,
    show_goal_header boolean,
    show_goal_description boolean,
    show_goal_status boolean,
    show_goal_priority boolean,
    show_goal_difficulty boolean,
    show_goal_start_date boolean,
    show_goal_target_date boolean,
    show_goal_time_of_day boolean,
    show_goal_target_duration boolean,
    show_goal_repeats boolean,
    show_goal_notifications boolean,
    show_goal_categories boolean,
    show_goal_tags boolean,
    show_goal_accountability boolean,
    show_goal_steps boolean,
    show_goal_apps boolean,
    enable_natural_language_input boolean,
    enable_audio_reminders boolean,
    enable_vocal_reminders boolean,
    use_pomodoro_timer boolean,
    pomodoro_work_duration integer,
    pomodoro_break_duration integer,
    pomodoro_toast_enabled boolean,
    pomodoro_toast_bg_color text,
    pomodoro_toast_text_color text,
    pomodoro_toast_position text,
    pomodoro_toast_size text,
    pomodoro_toast_text_size text,
    theme text,
    sidebar_background_colors text,
    sidebar_background_image_url text,
    sidebar_background_image_opacity double precision,
    detail_pane_background_colors text,
    detail_pane_background_image_url text,
    detail_pane_background_image_opacity double precision,
    calendar_left_panel_background_colors text,
    calendar_left_panel_background_image_url text,
    calendar_left_panel_background_image_opacity double precision,
    calendar_right_panel_background_colors text,
    calendar_right_panel_background_image_url text,
    calendar_right_panel_background_image_opacity double precision,
    default_dashboard text,
    default_calendar_view text,
    auto_update_enabled boolean,
    auto_update_download_automatically boolean,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

-- A user may edit its own preferences, never its administrator flag: only
-- the database owner or the service role grant that.
CREATE FUNCTION private.guard_users_row() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user IN ('authenticated', 'anon') THEN
        IF TG_OP = 'INSERT' AND NEW.is_admin THEN
            RAISE EXCEPTION 'is_admin cannot be set by the user' USING ERRCODE = '42501';
        END IF;
        IF TG_OP = 'UPDATE' AND NEW.is_admin IS DISTINCT FROM OLD.is_admin THEN
            RAISE EXCEPTION 'is_admin cannot be changed by the user' USING ERRCODE = '42501';
        END IF;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER guard_users_row BEFORE INSERT OR UPDATE ON public.users
    FOR EACH ROW EXECUTE FUNCTION private.guard_users_row();

CREATE TABLE public.profiles (
    id uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
    display_name text,
    email text,
    profile_picture_url text,
    is_discoverable boolean NOT NULL DEFAULT true,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX profiles_display_name_idx ON public.profiles (lower(display_name));

-- Addresses are stored trimmed and lower-cased by the client; one row per
-- (user, address), which is the conflict target of adding an address.
CREATE TABLE public.user_connection_emails (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    email text NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT user_connection_emails_user_id_email_key UNIQUE (user_id, email)
);
CREATE INDEX user_connection_emails_email_idx ON public.user_connection_emails (email);

-- The first non-empty name among the sign-up metadata entries, as the
-- account screens read them.
CREATE FUNCTION private.metadata_display_name(meta jsonb) RETURNS text
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$
    SELECT nullif(btrim(meta ->> key), '')
    FROM unnest(ARRAY['display_name', 'name', 'full_name', 'user_name']) WITH ORDINALITY AS k(key, pos)
    WHERE jsonb_typeof(meta -> key) = 'string' AND nullif(btrim(meta ->> key), '') IS NOT NULL
    ORDER BY pos
    LIMIT 1
$$;

CREATE FUNCTION private.create_user_rows() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    INSERT INTO public.users (id, email, created_at)
    VALUES (NEW.id, NEW.email, NEW.created_at)
    ON CONFLICT (id) DO NOTHING;
    INSERT INTO public.profiles (id, email, display_name, created_at)
    VALUES (NEW.id, NEW.email, private.metadata_display_name(NEW.raw_user_meta_data), NEW.created_at)
    ON CONFLICT (id) DO NOTHING;
    RETURN NEW;
END
$$;

CREATE TRIGGER create_user_rows AFTER INSERT ON auth.users
    FOR EACH ROW EXECUTE FUNCTION private.create_user_rows();

CREATE FUNCTION private.follow_account_email() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    UPDATE public.users SET email = NEW.email WHERE id = NEW.id;
    UPDATE public.profiles SET email = NEW.email WHERE id = NEW.id;
    RETURN NEW;
END
$$;

CREATE TRIGGER follow_account_email AFTER UPDATE OF email ON auth.users
    FOR EACH ROW WHEN (OLD.email IS DISTINCT FROM NEW.email)
    EXECUTE FUNCTION private.follow_account_email();

-- Whether the caller is an administrator; false for a caller without a
-- users row or without a signed-in identity.
CREATE FUNCTION public.is_current_user_admin() RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT coalesce((SELECT u.is_admin FROM public.users u WHERE u.id = auth.uid()), false)
$$;

REVOKE ALL ON FUNCTION public.is_current_user_admin() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.is_current_user_admin() TO authenticated, service_role;
