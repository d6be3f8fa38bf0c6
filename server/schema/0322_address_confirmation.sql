-- Addresses a user has proved to be theirs.
--
-- The gateway can ask a new account to confirm its address (a mail with a
-- link, no session until the link is followed); the local default takes an
-- address as given, and a deployment that several people share turns
-- confirmation on. Either way an account's address counts as its own only
-- once confirmed: invitations sent to an address go to a confirmed account
-- with that address and to no one else, and people are found only under
-- addresses their accounts confirmed.
--
-- The gateway tells the database its setting on every connection:
-- "veyrune.confirm_addresses" is "on" when addresses are confirmed by mail,
-- and "veyrune.verify_url" is where the mailed links lead.

ALTER TABLE auth.users ADD COLUMN email_confirmed_at timestamptz;
UPDATE auth.users SET email_confirmed_at = created_at;

-- One row per mailed link: the digest of its secret (the link itself is
-- never stored), what it confirms and for whom; a sign-up's link carries the
-- password given with that sign-up, so only the one who reads the mail
-- decides the account's password.
CREATE TABLE auth.confirmations (
    token_hash text PRIMARY KEY,
    kind text NOT NULL CHECK (kind IN ('signup', 'connection_email')),
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    email text NOT NULL,
    password_hash text,
    created_at timestamptz NOT NULL DEFAULT now(),
    expires_at timestamptz NOT NULL DEFAULT now() + interval '24 hours'
);
CREATE INDEX confirmations_user_id_idx ON auth.confirmations (user_id);
REVOKE ALL ON auth.confirmations FROM anon, authenticated;

-- The caller's address as invitations are matched against it: only a
-- confirmed one (every other address match of the schema goes through here).
CREATE OR REPLACE FUNCTION private.caller_email() RETURNS text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT lower(email) FROM auth.users WHERE id = auth.uid() AND email_confirmed_at IS NOT NULL $$;

-- An invitation to an address names the account with that address only when
-- the account confirmed it; otherwise it stays the address's, for whoever
-- confirms it.
CREATE FUNCTION private.bind_invitee_when_confirmed() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF NEW.status = 'pending' AND NEW.invitee_email IS NOT NULL AND NEW.invitee_user_id IS NOT NULL
       AND NOT EXISTS (SELECT FROM auth.users WHERE id = NEW.invitee_user_id AND email_confirmed_at IS NOT NULL) THEN
        NEW.invitee_user_id := NULL;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER bind_invitee_when_confirmed BEFORE INSERT OR UPDATE ON public.partner_invites
    FOR EACH ROW EXECUTE FUNCTION private.bind_invitee_when_confirmed();

CREATE FUNCTION private.confirming_addresses() RETURNS boolean
    LANGUAGE sql STABLE
    SET search_path = ''
AS $$ SELECT coalesce(current_setting('veyrune.confirm_addresses', true), '') = 'on' $$;

-- A mailed link: its secret, whose digest is kept; the mail goes to the
-- outbox in the name of the account it is for. A sign-up's link carries the
-- password given with that sign-up.
CREATE FUNCTION private.mail_confirmation(kind text, account uuid, address text, password_hash text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    secret constant text := encode(extensions.gen_random_bytes(32), 'hex');
    link constant text := coalesce(current_setting('veyrune.verify_url', true), '')
        || '?type=' || kind || '&token=' || secret;
    body constant text := CASE kind
        WHEN 'signup' THEN format('Confirm your address to finish signing up for Veyrune: %s', link)
        ELSE format('Someone asked to be found in Veyrune under %s. If that was you, confirm the address: %s',
                    address, link)
        END;
BEGIN
    INSERT INTO auth.confirmations (token_hash, kind, user_id, email, password_hash)
        VALUES (encode(extensions.digest(secret, 'sha256'), 'hex'), kind, account, address, password_hash);
    INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body)
        SELECT 'confirm-' || replace(kind, '_', '-'), u.id, u.email,
               jsonb_build_object('recipients', jsonb_build_array(address),
                   'subject', 'Confirm your address for Veyrune', 'text', body, 'confirmation_url', link)
        FROM auth.users u WHERE u.id = account;
END
$$;

-- Connection addresses (under which others find a user) are confirmed too:
-- at once when it is the account's own confirmed address or addresses are
-- taken as given, otherwise by the mailed link. Only the server sets the
-- mark; a changed address needs it anew.
ALTER TABLE public.user_connection_emails ADD COLUMN confirmed_at timestamptz;
UPDATE public.user_connection_emails SET confirmed_at = created_at;

CREATE FUNCTION private.is_confirmed_sign_in_address(account uuid, address text) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT EXISTS (SELECT FROM auth.users
                   WHERE id = account AND lower(email) = address AND email_confirmed_at IS NOT NULL)
$$;

CREATE FUNCTION private.confirm_connection_email() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user NOT IN ('authenticated', 'anon') THEN
        RETURN NEW; -- the server's own writes (the mailed link's answer)
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.email IS NOT DISTINCT FROM OLD.email THEN
        NEW.confirmed_at := OLD.confirmed_at;
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' AND EXISTS (SELECT FROM public.user_connection_emails
                                    WHERE user_id = NEW.user_id AND email = NEW.email) THEN
        RETURN NEW; -- the insert half of an upsert: the update keeps the mark
    END IF;
    IF NOT private.confirming_addresses() OR private.is_confirmed_sign_in_address(NEW.user_id, NEW.email) THEN
        NEW.confirmed_at := now();
    ELSE
        NEW.confirmed_at := NULL;
        PERFORM private.mail_confirmation('connection_email', NEW.user_id, NEW.email);
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER confirm_connection_email BEFORE INSERT OR UPDATE ON public.user_connection_emails
    FOR EACH ROW EXECUTE FUNCTION private.confirm_connection_email();

-- Who a search may answer: a discoverable person, not the caller, whose
-- account confirmed its address. Found under an address: such a person who
-- confirmed it as a connection address and whose sign-in address it is not
-- someone else's. Found by name: such a person whose name holds the text.
CREATE FUNCTION private.may_be_found(person uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT EXISTS (SELECT FROM public.profiles p JOIN auth.users u ON u.id = p.id
                   WHERE p.id = person AND p.is_discoverable AND u.email_confirmed_at IS NOT NULL
                     AND p.id <> private.signed_in_caller())
$$;

CREATE OR REPLACE FUNCTION public.find_profiles_by_email(p_email text)
    RETURNS TABLE (id uuid, display_name text, profile_picture_url text)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT p.id, p.display_name, p.profile_picture_url
    FROM public.user_connection_emails e JOIN public.profiles p ON p.id = e.user_id
    WHERE e.email = lower(btrim(coalesce(p_email, ''))) AND e.confirmed_at IS NOT NULL
      AND NOT EXISTS (SELECT FROM auth.users u WHERE lower(u.email) = e.email AND u.id <> e.user_id
                      AND u.email_confirmed_at IS NOT NULL)
      AND private.may_be_found(p.id)
    ORDER BY p.id
$$;

CREATE OR REPLACE FUNCTION public.search_profiles_by_name(p_term text)
    RETURNS TABLE (id uuid, display_name text, profile_picture_url text)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT p.id, p.display_name, p.profile_picture_url
    FROM public.profiles p
    WHERE btrim(coalesce(p_term, '')) <> '' AND strpos(lower(p.display_name), lower(btrim(p_term))) > 0
      AND private.may_be_found(p.id)
    ORDER BY lower(p.display_name), p.id
    LIMIT 20
$$;

REVOKE ALL ON FUNCTION private.bind_invitee_when_confirmed(), private.confirming_addresses(),
    private.mail_confirmation(text, uuid, text, text), private.is_confirmed_sign_in_address(uuid, text),
    private.confirm_connection_email(), private.may_be_found(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.confirming_addresses(), private.mail_confirmation(text, uuid, text, text),
    private.may_be_found(uuid),
    private.is_confirmed_sign_in_address(uuid, text) TO authenticated, service_role;
