-- Odysseys shared by invitation, and the rules the odyssey, time-block and
-- timeline-settings sync relies on.

-- An invitation to an odyssey, sent by its owner only, to an address. The
-- role is "viewer", "coach" or "participant" in any case, stored
-- lower-cased. Asking again for the same address while an invitation waits
-- renews that invitation instead of making a second one. Answers the
-- invitation's id; every refusal raises. The odyssey's title and
-- description are copied in, since the invitee may not read the odyssey
-- before accepting.
CREATE FUNCTION public.invite_odyssey_partner(p_odyssey_id uuid, p_invitee_email text, p_invited_role text)
    RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    odyssey public.odysseys;
    role_name constant text := lower(btrim(coalesce(p_invited_role, '')));
    address constant text := lower(btrim(coalesce(p_invitee_email, '')));
    invitee uuid;
    invite_id uuid;
BEGIN
    SELECT * INTO odyssey FROM public.odysseys WHERE id = p_odyssey_id AND deleted_at IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Odyssey not found' USING ERRCODE = 'P0001';
    END IF;
    IF odyssey.user_id <> caller THEN
        RAISE EXCEPTION 'Only the odyssey''s owner invites partners' USING ERRCODE = '42501';
    END IF;
    IF role_name NOT IN ('viewer', 'coach', 'participant') THEN
        RAISE EXCEPTION 'Unknown role: %', p_invited_role USING ERRCODE = '22023';
    END IF;
    IF address !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' OR length(address) > 320 THEN
        RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
    END IF;
    SELECT id INTO invitee FROM auth.users WHERE lower(email) = address;
    IF invitee = caller THEN
        RAISE EXCEPTION 'This odyssey is already yours' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND EXISTS (
        SELECT FROM public.odyssey_partners
        WHERE odyssey_id = p_odyssey_id AND user_id = invitee AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'This person is already a partner' USING ERRCODE = 'P0001';
    END IF;

    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(invitee, invitee_user_id),
            item_title = odyssey.title, item_description = odyssey.description,
            expires_at = now() + interval '7 days', updated_at = now()
        WHERE item_type = 'odyssey' AND item_id = p_odyssey_id AND status = 'pending'
          AND lower(invitee_email) = address
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date)
            VALUES ('odyssey', p_odyssey_id, caller, invitee, address, role_name, odyssey.title,
                odyssey.description, odyssey.start_date)
            RETURNING id INTO invite_id;
    END IF;
    RETURN invite_id;
END
$$;

-- Ends a partnership: the odyssey's owner removes a partner, or a partner
-- leaves. Nobody else changes who the partners are. Removing someone who is
-- no partner is refused, so a caller never takes a no-op for a removal.
CREATE FUNCTION public.remove_odyssey_partner(p_odyssey_id uuid, p_partner_user_id uuid) RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    owner uuid;
BEGIN
    SELECT user_id INTO owner FROM public.odysseys WHERE id = p_odyssey_id;
    IF owner IS NULL THEN
        RAISE EXCEPTION 'Odyssey not found' USING ERRCODE = 'P0001';
    END IF;
    IF caller <> owner AND caller IS DISTINCT FROM p_partner_user_id THEN
        RAISE EXCEPTION 'Only the odyssey''s owner removes partners; a partner may only leave'
            USING ERRCODE = '42501';
    END IF;
    DELETE FROM public.odyssey_partners WHERE odyssey_id = p_odyssey_id AND user_id = p_partner_user_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'This person is not a partner of the odyssey' USING ERRCODE = 'P0001';
    END IF;
END
$$;

REVOKE ALL ON FUNCTION public.invite_odyssey_partner(uuid, text, text),
    public.remove_odyssey_partner(uuid, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.invite_odyssey_partner(uuid, text, text),
    public.remove_odyssey_partner(uuid, uuid) TO authenticated, service_role;

-- A note stays its author's: a partner's upload of a note someone else wrote
-- never moves it to the uploader's account.
CREATE TRIGGER keep_item_owner BEFORE UPDATE ON public.odyssey_notes
    FOR EACH ROW EXECUTE FUNCTION private.keep_item_owner();

-- A time block is one of two or more parts of an item's time; a row of
-- fewer parts is what the clients' start-up clean-up removes, so none is
-- kept.
DELETE FROM public.time_blocks WHERE total_blocks < 2;
ALTER TABLE public.time_blocks
    ALTER COLUMN total_blocks SET DEFAULT 2,
    ADD CONSTRAINT time_blocks_total_blocks_check CHECK (total_blocks >= 2);

-- One row of timeline settings per user: the clients upsert on "user_id".
-- Where an older version of the schema let a user have several, the newest
-- stays.
DELETE FROM public.timeline_settings older
    USING public.timeline_settings newer
    WHERE older.user_id = newer.user_id AND (older.updated_at, older.id) < (newer.updated_at, newer.id);
DROP INDEX public.timeline_settings_user_id_idx;
ALTER TABLE public.timeline_settings ADD CONSTRAINT timeline_settings_user_id_key UNIQUE (user_id);

-- The odyssey pulls read memberships, notes and deletions changed since a
-- time without naming an owner (row security narrows them to the caller's).
CREATE INDEX odyssey_items_updated_at_idx ON public.odyssey_items (updated_at);
CREATE INDEX odyssey_notes_updated_at_idx ON public.odyssey_notes (updated_at);
CREATE INDEX odysseys_updated_at_idx ON public.odysseys (updated_at);
