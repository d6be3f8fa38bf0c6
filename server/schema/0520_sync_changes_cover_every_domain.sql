-- The pull's question covers odysseys, teams and the events and
-- appointments a device holds, so a quiet sync of every domain sends it alone.
--
-- Those pulls read whole lists on every sync (every live odyssey row the user
-- may read with the user's partner links, the teams the user owns with their
-- memberships, and the children of every event and appointment held), since
-- the question could not tell them whether anything had changed:
--   * teams, team memberships and odyssey partner links carried no change
--     stamp, and an odyssey shared with the user later became readable with
--     no stamp of its own moving;
--   * teams, memberships, odyssey partner links and attendees are removed for
--     good, so no row is left to say that something left a list;
--   * the files of the notes held were read whole, though they carry the
--     stamp (a note new on the device still has its files read, whatever
--     the answer).
-- Each now carries the stamp, and each removal leaves a line in the deletion
-- log (see 0302) for every user whose list it shortens: a team's owner, the
-- owner of a membership's team, the partner whose link ended, and everyone
-- who could read a removed attendee (the item's owner, the attendee, the
-- item's partners and the other attendees). The pulls read their whole lists
-- again only when the question finds one of these tables, or the log,
-- changed past the watermark.

DO $$
DECLARE
    stamped text;
BEGIN
    FOREACH stamped IN ARRAY ARRAY['teams', 'team_members', 'odyssey_partners'] LOOP
        EXECUTE format('ALTER TABLE public.%I ADD COLUMN sync_stamp bigint NOT NULL DEFAULT 0', stamped);
        EXECUTE format('CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order()', stamped);
        -- Read under row security, not by owner: an owner reads the
        -- memberships and links of others on their teams and odysseys.
        EXECUTE format('CREATE INDEX %I ON public.%I (sync_stamp)', stamped || '_sync_stamp_idx', stamped);
    END LOOP;
END
$$;

-- The users who could read the removed row and hold it, or a list it
-- shortened, on their devices.
CREATE FUNCTION private.removal_readers(tbl text, r record) RETURNS SETOF uuid
    LANGUAGE plpgsql
    STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    CASE tbl
    WHEN 'teams' THEN
        RETURN NEXT r.owner_id;
    WHEN 'team_members' THEN
        -- A membership removed with its team leaves the team's line alone.
        RETURN QUERY SELECT t.owner_id FROM public.teams t WHERE t.id = r.team_id;
    WHEN 'odyssey_partners' THEN
        RETURN NEXT r.user_id;
    WHEN 'event_attendees' THEN
        RETURN NEXT r.user_id;
        RETURN QUERY SELECT e.user_id FROM public.events e WHERE e.id = r.event_id;
        RETURN QUERY SELECT p.user_id FROM public.event_partners p
            WHERE p.event_id = r.event_id AND p.status IN ('active', 'accepted');
        RETURN QUERY SELECT a.user_id FROM public.event_attendees a
            WHERE a.event_id = r.event_id AND a.rsvp_status = 'attending';
    WHEN 'appointment_attendees' THEN
        RETURN NEXT r.user_id;
        RETURN QUERY SELECT e.user_id FROM public.appointments e WHERE e.id = r.appointment_id;
        RETURN QUERY SELECT p.user_id FROM public.appointment_partners p
            WHERE p.appointment_id = r.appointment_id AND p.status IN ('active', 'accepted');
        RETURN QUERY SELECT a.user_id FROM public.appointment_attendees a
            WHERE a.appointment_id = r.appointment_id AND a.rsvp_status = 'attending';
    END CASE;
END
$$;

CREATE FUNCTION private.log_removal() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    -- A user removed with their account reads no line.
    INSERT INTO public.sync_deletions (table_name, row_key, user_id)
    SELECT DISTINCT TG_TABLE_NAME, OLD.id::text, reader
    FROM private.removal_readers(TG_TABLE_NAME, OLD) AS reader
    WHERE reader IS NOT NULL AND EXISTS (SELECT FROM auth.users u WHERE u.id = reader)
    ON CONFLICT (table_name, user_id, row_key) DO UPDATE SET deleted_at = now();
    RETURN OLD;
END
$$;

REVOKE ALL ON FUNCTION private.removal_readers(text, record), private.log_removal() FROM PUBLIC;

DO $$
DECLARE
    logged text;
BEGIN
    FOREACH logged IN ARRAY ARRAY['teams', 'team_members', 'odyssey_partners', 'event_attendees',
        'appointment_attendees'] LOOP
        EXECUTE format('CREATE TRIGGER log_removal AFTER DELETE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.log_removal()', logged);
    END LOOP;
END
$$;

INSERT INTO private.sync_changes_tables (table_name)
VALUES ('teams'), ('team_members'), ('odysseys'), ('odyssey_items'), ('odyssey_notes'), ('odyssey_partners'),
       ('event_steps'), ('event_notes'), ('appointment_steps'), ('appointment_notes'), ('note_attachments');
SELECT private.define_sync_changes();
