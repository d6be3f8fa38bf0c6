-- Feature requests and votes: a board every signed-in user reads.

CREATE TABLE public.feature_requests (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    title text NOT NULL,
    description text NOT NULL DEFAULT '',
    status text DEFAULT 'pending',
    vote_count integer NOT NULL DEFAULT 0,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz
);

-- One vote per user and request.
CREATE TABLE public.feature_request_votes (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    feature_request_id uuid NOT NULL REFERENCES public.feature_requests (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now(),
    CONSTRAINT feature_request_votes_feature_request_id_user_id_key UNIQUE (feature_request_id, user_id)
);

-- "vote_count" follows the votes, whoever casts them.
CREATE FUNCTION private.count_feature_request_votes() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    request_id uuid := CASE WHEN TG_OP = 'DELETE' THEN OLD.feature_request_id ELSE NEW.feature_request_id END;
BEGIN
    UPDATE public.feature_requests r
    SET vote_count = (SELECT count(*) FROM public.feature_request_votes v WHERE v.feature_request_id = r.id)
    WHERE r.id = request_id;
    RETURN NULL;
END
$$;

CREATE TRIGGER count_feature_request_votes AFTER INSERT OR DELETE ON public.feature_request_votes
    FOR EACH ROW EXECUTE FUNCTION private.count_feature_request_votes();
